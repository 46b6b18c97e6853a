#include "platform/media/Player.h"

#include "platform/media/FfmpegHandles.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/PlayerAudio.h"
#include "platform/media/VideoFrameQueue.h"
#include "platform/video/FrameConverter.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace media {

namespace {
// A few frames ahead ride out an uneven compositor without holding much memory.
constexpr size_t kFramesAhead = 6;
// How often the main thread looks at the clock: well under a frame at 60 frames a second.
constexpr int kTickMs = 4;
// A run starts its clock once this many pictures wait (or the driver has no more), so a slow
// first decode is not paid for with dropped frames. A driver whose frames fail still ends its
// run, so the wait cannot hang.
constexpr size_t kPrerollPictures = 3;
// Times on the timeline are kept in microseconds.
constexpr int32_t kTimescale = 1000000;

core::MediaTime fromSeconds(double seconds)
{
    return core::MediaTime::fromSeconds(seconds, kTimescale);
}

// A composed frame as the screen shows it: no larger than its area shows it.
QImage shownPicture(
    video::FrameConverter &converter, const video::PixelBuffer &buffer, const ShownArea &area)
{
    return converter.shownPicture(buffer, area.pictureSize(QSize(buffer.width(), buffer.height())));
}
} // namespace

// The item's video: the frame driver, made, used and destroyed on the control thread.
struct Player::Video {
    std::shared_ptr<const Asset> asset;
    std::shared_ptr<const MutableVideoComposition> composition;
    std::shared_ptr<const ShownArea> area;
    core::MediaTime frameDuration;
    QSize renderSize; // read on the main thread
    std::unique_ptr<FrameDriver> driver;
    video::FrameConverter stillConverter;

    FrameDriver &get()
    {
        if (!driver)
            driver = std::make_unique<FrameDriver>(asset, composition, true, area);
        return *driver;
    }
};

// One stretch of playback at one rate from one start time.
struct Player::Run {
    core::MediaTime start;
    float rate = 1.0f;
    std::shared_ptr<VideoFrameQueue> frames; // null without video
    std::unique_ptr<PlayerAudio> audio;
    bool clockRunning = false;
    // The time of the picture this run showed last; none before its first.
    std::optional<core::MediaTime> shownTime;
};

Player::Player(QObject *parent)
    : QObject(parent)
    , m_control(std::make_unique<core::SerialQueue>("player.control"))
{
    m_ticker.setTimerType(Qt::PreciseTimer);
    m_ticker.setInterval(kTickMs);
    connect(&m_ticker, &QTimer::timeout, this, &Player::tick);
}

Player::~Player()
{
    stopRun();
    m_control->async([video = std::move(m_video)]() mutable { video.reset(); });
    // Runs what the control thread still has; its reports to the main thread find no player.
    m_control.reset();
}

void Player::replaceCurrentItem(std::shared_ptr<PlayerItem> item)
{
    stopRun();
    m_pendingSeek.reset();
    completeSeek(false);
    disconnect(m_statusConnection);
    ++*m_stillGeneration;
    m_control->async([video = std::move(m_video)]() mutable { video.reset(); });
    m_item = std::move(item);
    m_time = core::MediaTime::zero();
    m_frame = QImage();
    emit frameChanged();
    if (!m_item)
        return;
    m_item->setCurrentTime(m_time);
    m_statusConnection
        = connect(m_item.get(), &PlayerItem::statusChanged, this, &Player::itemStatusChanged);
    if (m_item->status() == PlayerItem::Status::ReadyToPlay)
        itemStatusChanged();
}

bool Player::canPlay() const
{
    return m_item && m_item->status() == PlayerItem::Status::ReadyToPlay;
}

void Player::itemStatusChanged()
{
    if (m_item && m_item->status() == PlayerItem::Status::Failed) {
        // A seek that waited for the item cannot land anywhere.
        m_pendingSeek.reset();
        completeSeek(false);
        return;
    }
    if (!canPlay() || m_video)
        return;
    const auto asset = m_item->asset();
    const auto composition = m_item->videoComposition();
    const auto videoTracks = asset->tracksWithMediaType(MediaType::Video);
    if (composition || !videoTracks.empty()) {
        m_video = std::make_shared<Video>();
        m_video->asset = asset;
        m_video->composition = composition;
        m_video->area = m_shownArea;
        const core::Size size
            = composition ? composition->renderSize : videoTracks.front()->naturalSize();
        m_video->renderSize = QSize(int(size.width), int(size.height));
        // The frame grid the frame driver composes on, so that a seek lands on its frames.
        m_video->frameDuration = composition ? composition->frameDuration
                                             : FrameDriver::frameDurationOf(*videoTracks.front());
    }
    if (m_pendingSeek) {
        const PendingSeek pending = *m_pendingSeek;
        m_pendingSeek.reset();
        land(pending.time, pending.before, pending.after);
        return;
    }
    if (m_rate > 0)
        startRun();
    else
        requestStill(m_time);
}

void Player::setRate(float rate)
{
    rate = std::isfinite(rate) && rate > 0 ? rate : 0.0f;
    if (rate == m_rate)
        return;
    // Paused, the player stands on the picture it shows, and that picture is composed again:
    // the run composed pictures ahead of its clock, and whoever keeps the compositor's newest
    // frame (a preview of the paused picture, a still taken from it) must find this one there.
    const bool settles = rate == 0 && m_run;
    const core::MediaTime standsAt
        = settles && m_run->shownTime ? *m_run->shownTime : currentTime();
    stopRun();
    m_time = standsAt;
    m_rate = rate;
    if (canPlay()) {
        m_item->setCurrentTime(m_time);
        if (m_rate > 0)
            startRun();
        else if (settles)
            m_settlingStill = requestStill(m_time);
        notifyObservers(true);
    }
}

void Player::startRun()
{
    // A still asked for before this run must not land on top of its pictures.
    ++*m_stillGeneration;
    m_run = std::make_unique<Run>();
    m_run->start = m_time;
    m_run->rate = m_rate;
    const core::MediaTime end = m_item->duration();
    if (m_video && m_time < end) {
        auto frames = std::make_shared<VideoFrameQueue>(kFramesAhead);
        m_run->frames = frames;
        const core::TimeRange range = core::TimeRange::fromStartEnd(m_time, end);
        m_control->async([video = m_video, frames, range] {
            auto converter = std::make_shared<video::FrameConverter>();
            video->get().start(
                range,
                [frames, converter, area = video->area](FrameDriver::Frame frame) {
                    // A picture that could not be made stops the run: showing the last good
                    // one instead would freeze the video without a word.
                    if (frame.outcome == AsynchronousVideoCompositionRequest::Outcome::Failed) {
                        frames->fail(frame.error);
                        return false;
                    }
                    if (!frame.buffer)
                        return true; // cancelled on the way
                    QImage image = shownPicture(*converter, *frame.buffer, *area);
                    if (image.isNull()) {
                        frames->fail(QStringLiteral("a picture could not be converted"));
                        return false;
                    }
                    return frames->push({frame.time, std::move(image)});
                },
                [frames](bool) { frames->finish(); });
        });
    }
    m_run->audio
        = std::make_unique<PlayerAudio>(m_item->asset(), m_item->audioMixSlot(), m_time, m_rate);
    m_ticker.start();
}

void Player::releaseIdleDecoder()
{
    if (!m_video || m_run)
        return;
    // A run or still asked for later goes after this on the same queue and makes a new driver.
    m_control->async([video = m_video] { video->driver.reset(); });
}

void Player::stopRun()
{
    m_ticker.stop();
    if (!m_run)
        return;
    if (m_run->frames) {
        // Closing frees a driver waiting to add a frame, so stopping it cannot hang.
        m_run->frames->close();
        m_control->async([video = m_video] { video->get().stop(); });
    }
    m_run.reset();
}

core::MediaTime Player::currentTime() const
{
    if (!m_run || !m_run->clockRunning)
        return m_time;
    return m_run->start + fromSeconds(m_run->audio->mediaSecondsPlayed());
}

void Player::tick()
{
    if (!m_run)
        return;
    QString failed = m_run->frames ? m_run->frames->error() : QString();
    if (failed.isEmpty())
        failed = m_run->audio->error();
    if (!failed.isEmpty()) {
        failItem(failed);
        return;
    }
    if (!m_run->clockRunning) {
        const bool pictureReady = !m_run->frames || m_run->frames->size() >= kPrerollPictures
            || m_run->frames->isFinished();
        if (!pictureReady || !m_run->audio->isPrerolled())
            return;
        m_run->audio->startOutput();
        m_run->clockRunning = true;
    }
    const core::MediaTime now = currentTime();
    if (now >= m_item->duration()) {
        finishAtEnd();
        return;
    }
    m_time = now;
    m_item->setCurrentTime(now);
    showDueFrames(now);
    completeSeek(true);
    notifyObservers(false);
}

void Player::showDueFrames(const core::MediaTime &time)
{
    if (!m_run || !m_run->frames)
        return;
    std::vector<VideoFrameQueue::Frame> due = m_run->frames->takeDue(time);
    if (due.empty())
        return;
    m_framesDropped += static_cast<long long>(due.size()) - 1;
    m_run->shownTime = due.back().time;
    showFrame(std::move(due.back().image));
}

void Player::finishAtEnd()
{
    const core::MediaTime end = m_item->duration();
    showDueFrames(end);
    stopRun();
    m_time = end;
    m_rate = 0.0f;
    m_item->setCurrentTime(end);
    completeSeek(true);
    notifyObservers(true);
    // The item may be replaced from this report, so it is the last thing done here.
    const auto item = m_item;
    emit item->didPlayToEndTime();
}

void Player::failItem(const QString &error)
{
    qCWarning(lcMedia).noquote() << "playback failed:" << error;
    stopRun();
    ++*m_stillGeneration;
    m_rate = 0.0f;
    completeSeek(false);
    notifyObservers(true);
    // The item may be replaced from this report, so it is the last thing done here.
    const auto item = m_item;
    item->fail(error);
}

void Player::showFrame(QImage image)
{
    m_frame = std::move(image);
    ++m_framesShown;
    emit frameChanged();
}

int Player::requestStill(const core::MediaTime &time)
{
    const int generation = ++*m_stillGeneration;
    if (!m_video) {
        completeSeek(true);
        return 0;
    }
    // No frame starts at or after the end of the item's video (its very end, or a tail of sound
    // alone), so a still there shows the last frame rather than none.
    const core::MediaTime videoEnd = m_video->asset->videoEnd();
    const core::MediaTime shown = videoEnd > core::MediaTime::zero() && time >= videoEnd
        ? core::maxTime(core::MediaTime::zero(), videoEnd - m_video->frameDuration)
        : time;
    QPointer<Player> self(this);
    m_control->async([video = m_video, shown, generation, latest = m_stillGeneration, self] {
        // A still replaced (by another, a run or another item) before it is made is not made:
        // it would reach the compositor after what replaced it.
        if (generation != *latest)
            return;
        FrameDriver::Frame frame = video->get().frameAt(shown);
        QImage image = frame.buffer
            ? shownPicture(video->stillConverter, *frame.buffer, *video->area)
            : QImage();
        const QString failed = frame.outcome == AsynchronousVideoCompositionRequest::Outcome::Failed
            ? frame.error
            : QString();
        core::mainQueue().async([self, generation, failed, image = std::move(image)]() mutable {
            if (!self || generation != *self->m_stillGeneration)
                return;
            self->m_settlingStill = 0;
            if (!failed.isEmpty()) {
                self->failItem(failed);
                return;
            }
            if (!image.isNull())
                self->showFrame(std::move(image));
            self->completeSeek(true);
        });
    });
    return generation;
}

core::MediaTime Player::landingTime(const core::MediaTime &time,
    const std::optional<core::MediaTime> &before, const std::optional<core::MediaTime> &after) const
{
    const core::MediaTime end = m_item->duration();
    core::MediaTime target = core::maxTime(core::MediaTime::zero(), core::minTime(time, end));
    const core::MediaTime step = m_video ? m_video->frameDuration : core::MediaTime::invalid();
    if (!step.isValid() || step.value <= 0)
        return target;
    // Counted in whole frames, so the landing is a frame's own time and not a rounding of it
    // that falls just before the frame and shows the one before.
    const __int128 num = static_cast<__int128>(target.value) * step.timescale;
    const __int128 den = static_cast<__int128>(step.value) * target.timescale;
    const auto frames = static_cast<int64_t>((2 * num + den) / (2 * den));
    const core::MediaTime nearest
        = core::minTime(core::MediaTime{step.value * frames, step.timescale}, end);
    const bool withinBefore = !before || nearest >= target - *before;
    const bool withinAfter = !after || nearest <= target + *after;
    return withinBefore && withinAfter ? nearest : target;
}

void Player::setShownArea(QSize pixels, bool covers)
{
    m_shownArea->set(pixels, covers);
    if (!m_run && canPlay() && m_video && !m_frame.isNull()
        && m_shownArea->pictureSize(m_video->renderSize).width() > m_frame.width())
        requestStill(m_time);
}

bool Player::isOutputSilent() const
{
    return !m_run || m_run->audio->isOutputSilent();
}

} // namespace media

#include "moc_Player.cpp"
