#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/core/MediaTime.h"
#include "platform/media/PlayerItem.h"
#include "platform/media/ShownArea.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace media {

class PlayerAudio;
class VideoFrameQueue;

// Plays one item at a time: pictures through the item's video composition, sound through the
// audio output, both from the same clock, which is the sound played so far. Pictures are made
// ahead on the frame driver's thread and shown when their time comes; when several are due at
// once only the newest is shown and the others count as dropped, so the picture never drifts
// behind the sound. Media that cannot be read while playing or seeking stops playback and
// fails the item. Every report (time observers, seek completions, picture changes, the item's
// signals) arrives on the main thread. Main thread.
class Player final : public QObject {
    Q_OBJECT
public:
    explicit Player(QObject *parent = nullptr);
    ~Player() override;

    void replaceCurrentItem(std::shared_ptr<PlayerItem> item);
    const std::shared_ptr<PlayerItem> &currentItem() const { return m_item; }

    // 0 is paused; a positive rate plays at that speed (sound included). A rate set before the
    // item is ready starts playback once it is. Pausing a run stands the player on the time of
    // the picture it shows and has the compositor make that picture again, after any it made
    // ahead, so the compositor's newest frame is the paused picture.
    void setRate(float rate);
    float rate() const { return m_rate; }
    // True from a pause until the paused picture, made again, shows: meanwhile the compositor's
    // newest frame may be one the run made ahead of it.
    bool isSettling() const
    {
        return m_settlingStill != 0 && m_settlingStill == *m_stillGeneration;
    }
    void play() { setRate(1.0f); }
    void pause() { setRate(0.0f); }

    using SeekCompletion = std::function<void(bool finished)>;
    // Moves playback to `time`, kept within the item. It lands on the video's nearest frame
    // when that lies within the tolerances, otherwise exactly on `time`. The completion is
    // told true once a picture of the new time shows (at once without video), false when a
    // later seek took over. A seek asked for before the item is ready is kept and made as
    // soon as it is; the item failing, or being replaced first, tells the completion false.
    void seekToTime(const core::MediaTime &time, const core::MediaTime &toleranceBefore,
        const core::MediaTime &toleranceAfter, SeekCompletion completion = {});
    // Seeks to the video's nearest frame, however far.
    void seekToTime(const core::MediaTime &time, SeekCompletion completion = {});
    core::MediaTime currentTime() const;

    using TimeObserver = std::function<void(const core::MediaTime &time)>;
    // Calls `observer` each time play time crosses a multiple of `interval`, and whenever
    // playback starts, stops or jumps. Answers a token for removeTimeObserver().
    int addPeriodicTimeObserverForInterval(const core::MediaTime &interval, TimeObserver observer);
    void removeTimeObserver(int token);

    // Where a screen shows the pictures, in pixels (the player layer tells it whenever its size
    // or gravity changes): pictures are made no larger than that, fitted into it, or with
    // `covers` covering it. An empty size lets them keep the render size. A paused picture
    // smaller than the new area can use is made again.
    void setShownArea(QSize pixels, bool covers);

    // Lets go of the paused player's decoder and its frames until the next still needs them:
    // an export about to run needs the memory more. Does nothing while playing.
    void releaseIdleDecoder();

    // The picture showing now; null before the first.
    const QImage &currentFrame() const { return m_frame; }
    long long framesShown() const { return m_framesShown; }
    long long framesDropped() const { return m_framesDropped; }
    // False while the sound of a run goes to an audio device rather than the silent output.
    bool isOutputSilent() const;

    // Runs `work` on the thread that makes the pictures, after what is queued there: a test
    // holds that thread to see what the screens show while a picture is on its way.
    void runOnPictureThreadForTesting(std::function<void()> work)
    {
        m_control->async(std::move(work));
    }

signals:
    void frameChanged();

private:
    struct Run;
    struct Observer {
        int token;
        core::MediaTime interval;
        TimeObserver callback;
        long long lastSlot;
    };

    void itemStatusChanged();
    bool canPlay() const;
    void startRun();
    void stopRun();
    void tick();
    // Shows the newest of the run's pictures due at `time`; the older ones count as dropped.
    void showDueFrames(const core::MediaTime &time);
    void finishAtEnd();
    // Stops playback for good on media that cannot be read and reports the item failed.
    void failItem(const QString &error);
    void showFrame(QImage image);
    // Has the picture at `time` made and shown; answers the still's generation, or 0 when
    // there is no video to make it from.
    int requestStill(const core::MediaTime &time);
    void completeSeek(bool finished);
    void notifyObservers(bool always);
    core::MediaTime landingTime(const core::MediaTime &time,
        const std::optional<core::MediaTime> &before,
        const std::optional<core::MediaTime> &after) const;
    void seek(const core::MediaTime &time, const std::optional<core::MediaTime> &before,
        const std::optional<core::MediaTime> &after, SeekCompletion completion);
    // Moves a ready item to `time` and shows its picture there.
    void land(const core::MediaTime &time, const std::optional<core::MediaTime> &before,
        const std::optional<core::MediaTime> &after);

    std::shared_ptr<PlayerItem> m_item;
    QMetaObject::Connection m_statusConnection;
    float m_rate = 0.0f;
    core::MediaTime m_time = core::MediaTime::zero();
    std::unique_ptr<core::SerialQueue> m_control;
    struct Video;
    std::shared_ptr<Video> m_video; // null without video; its insides are used on m_control
    const std::shared_ptr<ShownArea> m_shownArea = std::make_shared<ShownArea>();
    std::unique_ptr<Run> m_run;
    QTimer m_ticker;
    SeekCompletion m_seekCompletion;
    // A seek waiting for the item to become ready; its completion is m_seekCompletion.
    struct PendingSeek {
        core::MediaTime time;
        std::optional<core::MediaTime> before;
        std::optional<core::MediaTime> after;
    };
    std::optional<PendingSeek> m_pendingSeek;
    // Counts the stills asked for, and the runs and items that replace them; the control thread
    // reads it to skip a still asked for again before it was made.
    const std::shared_ptr<std::atomic<int>> m_stillGeneration
        = std::make_shared<std::atomic<int>>(0);
    // The generation of the still a pause asked for, until it shows; 0 when none is awaited.
    int m_settlingStill = 0;
    QImage m_frame;
    long long m_framesShown = 0;
    long long m_framesDropped = 0;
    std::vector<Observer> m_observers;
    int m_nextToken = 1;
};

} // namespace media
