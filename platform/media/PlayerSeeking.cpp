// Seeking: where a seek lands and how its completion is told.

#include "platform/media/Player.h"

namespace media {

void Player::completeSeek(bool finished)
{
    if (!m_seekCompletion)
        return;
    // Moving the completion out and clearing the member before calling it means a completion that
    // starts a new seek finds nothing left to report. Its own completion is then stored without
    // being called twice or overwritten.
    SeekCompletion completion = std::move(m_seekCompletion);
    m_seekCompletion = nullptr;
    completion(finished);
}

void Player::seekToTime(const core::MediaTime &time, const core::MediaTime &toleranceBefore,
    const core::MediaTime &toleranceAfter, SeekCompletion completion)
{
    seek(time, toleranceBefore, toleranceAfter, std::move(completion));
}

void Player::seekToTime(const core::MediaTime &time, SeekCompletion completion)
{
    seek(time, std::nullopt, std::nullopt, std::move(completion));
}

void Player::seek(const core::MediaTime &time, const std::optional<core::MediaTime> &before,
    const std::optional<core::MediaTime> &after, SeekCompletion completion)
{
    // A seek that replaces one still in flight reports the earlier one as not finished, and drops
    // any seek that was waiting for the item.
    completeSeek(false);
    m_pendingSeek.reset();
    if (m_item && m_item->status() == PlayerItem::Status::Unknown) {
        // The item's length is not known yet: where to land is decided once it is ready.
        m_pendingSeek = PendingSeek{time, before, after};
        m_seekCompletion = std::move(completion);
        return;
    }
    if (!canPlay()) {
        // When the player cannot play, the seek is refused at once and nothing is stored.
        if (completion)
            completion(false);
        return;
    }
    m_seekCompletion = std::move(completion);
    land(time, before, after);
}

void Player::land(const core::MediaTime &time, const std::optional<core::MediaTime> &before,
    const std::optional<core::MediaTime> &after)
{
    stopRun();
    // landingTime applies the tolerances. Play resumes from the new time only with a positive
    // rate; otherwise a still picture at it is asked for. Observers are told even within the same
    // slot, because always is true.
    m_time = landingTime(time, before, after);
    m_item->setCurrentTime(m_time);
    if (m_rate > 0)
        startRun();
    else
        requestStill(m_time);
    notifyObservers(true);
}

} // namespace media
