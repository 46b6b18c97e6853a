/*
 * Makes items and settles their status, which goes from Unknown to ReadyToPlay or Failed. create()
 * starts reading the asset, and the result comes back to the main thread through finishLoading().
 * The Player, as a friend, calls fail() when a ready item's media later cannot be read.
 */
#include "platform/media/PlayerItem.h"

#include "platform/core/DispatchQueue.h"

namespace media {

std::shared_ptr<PlayerItem> PlayerItem::create(std::shared_ptr<Asset> asset)
{
    std::shared_ptr<PlayerItem> item(new PlayerItem(std::move(asset)));
    // Without an asset the item fails at once and sends no signal.
    if (!item->m_asset) {
        item->m_status = Status::Failed;
        item->m_error = QStringLiteral("no asset to play");
        return item;
    }
    // The outcome reaches the main thread only while the item still exists.
    std::weak_ptr<PlayerItem> weak = item;
    // The load callback may run on any thread, so it posts the work to the main queue.
    item->m_asset->loadValuesAsynchronously([weak] {
        core::mainQueue().async([weak] {
            if (auto self = weak.lock())
                self->finishLoading();
        });
    });
    return item;
}

PlayerItem::PlayerItem(std::shared_ptr<Asset> asset)
    : m_asset(std::move(asset))
{
}

void PlayerItem::setVideoComposition(std::shared_ptr<const MutableVideoComposition> composition)
{
    m_videoComposition = std::move(composition);
}

void PlayerItem::setAudioMix(std::shared_ptr<const AudioMix> mix)
{
    m_audioMix->set(std::move(mix));
}

std::vector<std::shared_ptr<AssetTrack>> PlayerItem::tracks() const
{
    // Never waits for a file to be read: a composition's tracks are known at once.
    if (!m_asset || m_asset->status() != Asset::Status::Loaded)
        return {};
    return m_asset->tracks();
}

void PlayerItem::finishLoading()
{
    // A status that is already settled stays as it is, so a late load result changes nothing.
    if (m_status != Status::Unknown)
        return;
    if (m_asset->status() == Asset::Status::Failed) {
        m_status = Status::Failed;
        m_error = m_asset->errorString();
        emit statusChanged();
        return;
    }
    m_duration = m_asset->duration();
    m_status = Status::ReadyToPlay;
    // Handlers of statusChanged() still see empty loaded ranges, because m_loaded is filled after
    // this signal is sent.
    emit statusChanged();
    m_loaded = {core::TimeRange{core::MediaTime::zero(), m_duration}};
    emit loadedTimeRangesChanged();
}

void PlayerItem::fail(const QString &error)
{
    // A second failure keeps the first error and sends no signals again.
    if (m_status == Status::Failed)
        return;
    m_status = Status::Failed;
    m_error = error;
    emit statusChanged();
    emit failedToPlayToEndTime();
}

} // namespace media

#include "moc_PlayerItem.cpp"
