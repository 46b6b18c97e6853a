/*
 * Builds the player view. Each factory makes the view, attaches a player and a layer through
 * setSource when it has a source, and then buildViews adds the audio art, the overlay host, the
 * play badge and the time label. setSource, switchAss and switchAss3 hand each new item to
 * observe. The item's status, loaded-range and end signals then drive statusChanged,
 * loadedTimeRangesChanged and moviePlayDidEnd. Readiness installs the quarter-second time observer
 * that feeds the label and the delegate. play, pause and repeatPlaying set playbackState, and
 * checkState shows the badge and reports the state.
 */
#include "editor/SLVideoView.h"

#include "editor/UprightComposition.h"
#include "editor/VideoViewRules.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/BackedLabel.h"
#include "platform/ui/ImageView.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

QImage resourceImage(const QString &name)
{
    // A missing file yields a null QImage.
    return QImage(core::resourcePath(name));
}

// Full-size children pass taps through to the view, which handles them.
void passTaps(QWidget *w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

SLVideoView::SLVideoView(const core::Rect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(core::toQRect(frame));
}

SLVideoView *SLVideoView::initWithFrame_contentUrl(
    const core::Rect &frame, const QString &url, QWidget *parent)
{
    auto *view = new SLVideoView(frame, parent);
    const QUrl source = videoview::sourceUrl(url);
    // With no source the view has no player, and switchAss and switchAss3 then return at once.
    if (!source.isEmpty())
        view->setSource(media::Asset::fromFile(
            source.isLocalFile() ? source.toLocalFile() : source.toString()));
    view->buildViews();
    return view;
}

SLVideoView *SLVideoView::initWithFrame2_contentUrl(
    const core::Rect &frame, std::shared_ptr<media::Asset> asset, QWidget *parent)
{
    auto *view = new SLVideoView(frame, parent);
    if (asset)
        view->setSource(std::move(asset));
    view->buildViews();
    return view;
}

SLVideoView *SLVideoView::initWithFrame3_contentUrl(
    const core::Rect &frame, const std::shared_ptr<VideoItem> &item, QWidget *parent)
{
    auto *view = new SLVideoView(frame, parent);
    // An item without an asset gives a view without a player.
    if (item && item->ass)
        view->setSource(item->ass, item);
    view->buildViews();
    return view;
}

std::shared_ptr<media::PlayerItem> SLVideoView::playerItemFor(
    const std::shared_ptr<VideoItem> &item)
{
    // The render item's own audio mix and video composition are used, not the upright composition
    // of plainPlayerItem.
    auto playerItem = media::PlayerItem::create(item->ass);
    playerItem->setAudioMix(item->audioMix);
    playerItem->setVideoComposition(item->videoComposition);
    return playerItem;
}

std::shared_ptr<media::PlayerItem> SLVideoView::plainPlayerItem(
    const std::shared_ptr<media::Asset> &asset)
{
    auto item = media::PlayerItem::create(asset);
    // When no upright composition is returned, the item keeps its default composition.
    if (auto upright = uprightComposition(*asset))
        item->setVideoComposition(std::move(upright));
    return item;
}

void SLVideoView::setSource(
    std::shared_ptr<media::Asset> asset, const std::shared_ptr<VideoItem> &renderItem)
{
    // setSource is called only from the three factories, once per view.
    m_player = new media::Player(this);
    auto item = renderItem ? playerItemFor(renderItem) : plainPlayerItem(asset);
    myass = std::move(asset);
    // The layer is made before videoModel is set, so it keeps the whole-picture gravity.
    m_layer = new media::PlayerLayerWidget(this);
    m_layer->setPlayer(m_player);
    m_layer->setGeometry(rect());
    // Unlike replaceItem, this path does not call unmute, so the first item keeps the audio mix it
    // was built with.
    observe(item);
    m_player->replaceCurrentItem(item);
}

void SLVideoView::buildViews()
{
    // The art view appears only for an asset with audio but no video tracks; it falls back to
    // audioart.png when art is null.
    if (myass && !myass->tracksWithMediaType(media::MediaType::Audio).empty()
        && myass->tracksWithMediaType(media::MediaType::Video).empty()) {
        ua = new ui::ImageView(art.isNull() ? resourceImage("audioart.png") : art, this);
        ua->setContentMode(ui::ImageView::ContentMode::Center);
        ua->setClipsToBounds(true);
        ua->setGeometry(rect());
        passTaps(ua);
    }
    // topview hosts the overlay pictures and is created after ua, so it stacks above it.
    topview = new QWidget(this);
    topview->setGeometry(rect());
    passTaps(topview);

    imagePlay = new ui::ImageView(resourceImage("play.png"), this);
    imagePlay->setContentMode(ui::ImageView::ContentMode::Center);
    imagePlay->setGeometry(rect());
    imagePlay->hide();
    passTaps(imagePlay);
    // The view starts paused with the badge shown and reports 0. This call must follow imagePlay's
    // creation, because checkState uses it.
    pause();

    // The time stands on the picture, whatever its colours: it gets a dark backing.
    labelTime = new ui::BackedLabel(this);
    labelTime->setGeometry(0, 10, width(), 30);
    labelTime->setAlignment(Qt::AlignCenter);
    labelTime->setStyleSheet("color: white; background: transparent;");
    QFont font = labelTime->font();
    font.setPointSizeF(12);
    labelTime->setFont(font);
    passTaps(labelTime);

    // Rate and volume start at 1; play and unmute read them.
    r = 1.0f;
    v = 1.0f;
    videoModel = media::PlayerLayerWidget::VideoGravity::ResizeAspectFill;
}

void SLVideoView::observe(const std::shared_ptr<media::PlayerItem> &item)
{
    media::PlayerItem *observed = item.get();
    // Each call appends three connections, so the switches call stopObserving first, or the old
    // item would keep reporting.
    m_observations.push_back(
        connect(observed, &media::PlayerItem::statusChanged, this, &SLVideoView::statusChanged));
    m_observations.push_back(connect(observed, &media::PlayerItem::loadedTimeRangesChanged, this,
        &SLVideoView::loadedTimeRangesChanged));
    m_observations.push_back(connect(
        observed, &media::PlayerItem::didPlayToEndTime, this, &SLVideoView::moviePlayDidEnd));
}

void SLVideoView::stopObserving()
{
    for (const auto &connection : m_observations)
        disconnect(connection);
    m_observations.clear();
}

void SLVideoView::switchAss(std::shared_ptr<media::Asset> asset)
{
    if (!m_player)
        return;
    // The old item's signals are cut before anything else, so nothing from it reaches the view
    // during the swap.
    stopObserving();
    pause();
    auto item = plainPlayerItem(asset);
    myass = std::move(asset);
    removeOverlays();
    replaceItem(std::move(item));
}

void SLVideoView::switchAss3(const std::shared_ptr<VideoItem> &item)
{
    if (!m_player || !item)
        return;
    stopObserving();
    pause();
    myass = item->ass;
    auto playerItem = playerItemFor(item);
    removeOverlays();
    // The shape overlay is added before the watermark, so the watermark stacks above it in
    // topview.
    if (item->shapemark) {
        item->updateForPlay();
        shapelayer = overlayView(*item->shapemark, item->shapemark->iml);
    }
    if (item->watermark) {
        item->updateForPlay();
        waterlayer = overlayView(*item->watermark, item->watermark->iml);
    }
    replaceItem(std::move(playerItem));
}

ui::ImageView *SLVideoView::overlayView(const LayerBase &layer, const QImage &picture)
{
    // The overlay is centred at the layer's bounds size: a 100×50 layer in a 320×240 view sits at
    // (110, 95). resizeEvent resizes topview but not these pictures.
    const core::Size size = layer.bounds.size;
    auto *view = new ui::ImageView(picture, topview);
    view->setGeometry(
        QRectF((width() - size.width) / 2, (height() - size.height) / 2, size.width, size.height)
            .toRect());
    view->show();
    return view;
}

void SLVideoView::replaceItem(std::shared_ptr<media::PlayerItem> item)
{
    observe(item);
    m_player->replaceCurrentItem(std::move(item));
    // unmute gives the new item a fresh mix at volume v on every audio track, replacing any mix
    // the item was built with.
    unmute();
}

void SLVideoView::removeOverlays()
{
    // Deleting null is a no-op, so this also holds when no overlays exist.
    delete shapelayer;
    shapelayer = nullptr;
    delete waterlayer;
    waterlayer = nullptr;
}

void SLVideoView::statusChanged()
{
    // The player's current item is read rather than the sender; with no player or item nothing
    // happens.
    const auto item = m_player ? m_player->currentItem() : nullptr;
    if (!item)
        return;
    if (item->status() == media::PlayerItem::Status::ReadyToPlay) {
        // The timescale is stored for timeScale().
        m_timeScale = item->currentTime().timescale;
        core::consoleLog("res");
        m_totalTime = item->duration().seconds();
        monitoringPlayback(item);
        // The label shows the new item's time at once rather than keep the replaced one's
        // until playback moves.
        setCur(static_cast<float>(item->currentTime().seconds()));
        if (delegate)
            delegate->canStartPlaying(this);
    } else if (item->status() == media::PlayerItem::Status::Failed) {
        core::consoleLog("res");
        if (delegate)
            delegate->dontPlayer(this);
    }
}

void SLVideoView::loadedTimeRangesChanged()
{
    const double b = availableDuration();
    core::consoleLog("res");
    if (delegate)
        delegate->bufferTimeLengh(b);
    // The rate counts as its whole part, so a slow rate below 1 reads as stalled too.
    const int wholeRate = static_cast<int>(QString::asprintf("%f", m_player->rate()).toDouble());
    if (wholeRate == 0 && playbackState == kPlaying) {
        core::consoleLog("res");
        if (delegate)
            delegate->networkNotBest(this);
        // Playback resumes only when the buffer reaches more than 2 seconds past the shown time:
        // at 10 s, a buffer of 12.5 s restarts it.
        if (QString::asprintf("%f", b).toFloat() > currentTime + 2)
            m_player->play();
    }
}

double SLVideoView::availableDuration() const
{
    const auto item = m_player ? m_player->currentItem() : nullptr;
    // Only the first loaded range counts; its end is start plus duration, so a range at 0 lasting
    // 8.5 s gives 8.5.
    if (!item || item->loadedTimeRanges().empty())
        return 0;
    const core::TimeRange first = item->loadedTimeRanges().front();
    return static_cast<float>(first.start.seconds()) + static_cast<float>(first.duration.seconds());
}

void SLVideoView::monitoringPlayback(const std::shared_ptr<media::PlayerItem> &item)
{
    // The previous item's observer is removed first, so switching items leaves one periodic
    // observer.
    if (m_observ != 0)
        m_player->removeTimeObserver(m_observ);
    QPointer<SLVideoView> self(this);
    m_observ = m_player->addPeriodicTimeObserverForInterval(
        core::MediaTime{1, 4}, [self, item](const core::MediaTime &) {
            if (!self)
                return;
            const core::MediaTime now = item->currentTime();
            const double t = static_cast<double>(now.value) / now.timescale;
            self->setCur(static_cast<float>(t));
            if (self->delegate)
                self->delegate->currentPlayerTimeLengh(t);
        });
}

void SLVideoView::setCur(float seconds)
{
    // currentTime is what loadedTimeRangesChanged compares the buffer against.
    currentTime = seconds;
    labelTime->setText(videoview::playTimeText(seconds));
}

void SLVideoView::moviePlayDidEnd()
{
    // checkState is not called, so the badge stays hidden; handleTap ignores kEnded, and
    // repeatPlaying restarts playback.
    playbackState = kEnded;
    core::consoleLog("end");
    if (delegate)
        delegate->playEnd(this);
}

void SLVideoView::checkState()
{
    // The badge shows only while paused; kEnded reports 1 to playUpdate.
    imagePlay->setVisible(playbackState == kPaused);
    if (delegate)
        delegate->playUpdate(playbackState == kPaused ? 0 : 1);
}

void SLVideoView::play()
{
    // Playback starts at rate r, so a changeSpeed takes effect at the next play or repeat.
    if (m_player)
        m_player->setRate(r);
    playbackState = kPlaying;
    checkState();
}

void SLVideoView::pause()
{
    if (m_player)
        m_player->pause();
    playbackState = kPaused;
    checkState();
}

void SLVideoView::repeatPlaying()
{
    if (m_player) {
        m_player->seekToTime(core::MediaTime::zero());
        m_player->setRate(r);
    }
    playbackState = kPlaying;
    checkState();
}

int SLVideoView::isPlaying() const
{
    return playbackState == kPlaying ? 1 : 0;
}

void SLVideoView::seekToTime(float seconds)
{
    // Seeks to the time at a nanosecond timescale, allowing 0.1 s either side.
    if (m_player)
        m_player->seekToTime(core::MediaTime::fromSeconds(seconds, 1000000000),
            core::MediaTime{1, 10}, core::MediaTime{1, 10});
}

void SLVideoView::speed(const core::MediaTime &time)
{
    // Moves the play position to the given time without changing the rate.
    if (m_player)
        m_player->seekToTime(time);
}

void SLVideoView::changeSpeed(float rate)
{
    r = rate;
}

void SLVideoView::stop()
{
    // The player and layer stay in place, so switchAss can still load a new item after a stop.
    pause();
    if (m_player) {
        if (m_observ != 0)
            m_player->removeTimeObserver(m_observ);
        m_observ = 0;
    }
    stopObserving();
    myass.reset();
    core::consoleLog("now stop");
}

void SLVideoView::setArt(const QImage &image)
{
    // Ignored when there is no art view, as for video assets, or when the image is null.
    if (ua && !image.isNull())
        ua->setImage(image);
}

void SLVideoView::setFrame(const core::Rect &frame)
{
    setGeometry(core::toQRect(frame));
}

void SLVideoView::resizeEvent(QResizeEvent *)
{
    // Overlay pictures inside topview and the time label are not resized here.
    for (QWidget *child : {static_cast<QWidget *>(imagePlay), static_cast<QWidget *>(ua), topview,
             static_cast<QWidget *>(m_layer)})
        if (child)
            child->setGeometry(rect());
}

void SLVideoView::mouseReleaseEvent(QMouseEvent *event)
{
    // A left-button release inside the view toggles playback.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        handleTap();
}

void SLVideoView::handleTap()
{
    // The kEnded state is ignored by a tap.
    if (playbackState == kPaused)
        play();
    else if (playbackState == kPlaying)
        pause();
}

#include "moc_SLVideoView.cpp"
