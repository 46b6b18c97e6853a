/*
 * Builds a scrolling strip of thumbnails for one asset or several assets laid end to end. Each
 * rebuild bumps the shared generation, waits briefly for a running job, clears the strip and asks
 * scrubber::thumbnailPlan for the times; unless paused, it starts a job on the global queue. The
 * job works on copies of the unmade times and the sources, decodes each picture with a per-source
 * ImageGenerator, and posts it to the main queue. There place() shows it only if the generation
 * still matches. The Jobs block is shared by the widget and its jobs, so it outlives the widget;
 * its dcount lets the destructor wait.
 */
#include "editor/VScrubber.h"

#include "editor/ScrubberGeometry.h"
#include "editor/UIImage.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/QtGeometry.h"
#include "platform/media/ImageGenerator.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"

#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {
// Thumbnail times are asked for at nanosecond precision.
constexpr int32_t kThumbnailTimescale = 1000000000;
// waitFin waits at most ten polls of 50 ms, which is half a second, before giving up.
constexpr std::chrono::milliseconds kWaitPoll{50};
// An old job's thumbnails are kept out of a new strip by its generation, so waiting longer
// for it would only hold the screen still.
constexpr int kWaitPolls = 10;
} // namespace

// What the strip shares with its background jobs.
struct VScrubber::Jobs {
    // Non-zero asks a running job to stop. stop, waitFin and the destructor set it; only waitFin
    // clears it.
    std::atomic<int> bstop{0};
    // Bumped by every build: a job of an older build stops, and its thumbnails are dropped.
    std::atomic<int> generation{0};
    std::mutex mutex;
    std::condition_variable ended;
    int dcount = 0; // under `mutex`

    // A job stops when it is asked to, or when a later build has moved the generation past its
    // own.
    bool shouldStop(int build) const { return bstop.load() != 0 || generation.load() != build; }
    void begin()
    {
        std::lock_guard lock(mutex);
        ++dcount;
    }
    // Notifies after unlocking, so a waiter woken by the count reaching zero can take the lock at
    // once.
    void end()
    {
        {
            std::lock_guard lock(mutex);
            --dcount;
        }
        ended.notify_all();
    }
};

VScrubber::VScrubber(QWidget *parent)
    : ui::ScrollView(parent)
    , m_jobs(std::make_shared<Jobs>())
{
}

// The generation bump drops thumbnails already posted. The wait here has no time limit, and a
// picture being decoded is finished before the job sees the flag.
VScrubber::~VScrubber()
{
    // A running job stops before its next thumbnail; wait for it so none outlives the strip.
    ++m_jobs->generation;
    m_jobs->bstop = 1;
    std::unique_lock lock(m_jobs->mutex);
    m_jobs->ended.wait(lock, [this] { return m_jobs->dcount == 0; });
}

int VScrubber::bstop() const
{
    return m_jobs->bstop.load();
}

int VScrubber::dcount() const
{
    std::lock_guard lock(m_jobs->mutex);
    return m_jobs->dcount;
}

void VScrubber::stop()
{
    core::consoleLog("------------------------vs stop");
    m_jobs->bstop = 1;
}

void VScrubber::waitFin()
{
    // A job that has not ended within the polls is left running. Clearing the flag below does not
    // revive it in a rebuild, because rebuild has already moved the generation.
    if (dcount() >= 1) {
        m_jobs->bstop = 1;
        std::unique_lock lock(m_jobs->mutex);
        for (int i = 0; i < kWaitPolls; ++i) {
            if (m_jobs->ended.wait_for(lock, kWaitPoll, [this] { return m_jobs->dcount == 0; }))
                break;
            core::consoleLog("sleep 1 time");
        }
    }
    m_jobs->bstop = 0;
}

float VScrubber::curTime() const
{
    // Maps the scroll offset through the strip geometry of N thumbnails of side H.
    return scrubber::timeAtOffset(contentOffset().x(), N, H, duration);
}

void VScrubber::setPlayTime(float seconds)
{
    setContentOffset(QPointF(scrubber::offsetForTime(seconds, N, H, duration), 0), true);
}

void VScrubber::setPlayTimeNodelay(float seconds)
{
    setContentOffset(QPointF(scrubber::offsetForTime(seconds, N, H, duration), 0), false);
}

void VScrubber::setupWithAV(std::shared_ptr<media::Asset> asset)
{
    // A null asset rebuilds with zero duration and no sources.
    myass = asset;
    float length = 0;
    if (asset) {
        const core::MediaTime d = asset->duration();
        length = scrubber::durationSeconds(d.value, d.timescale);
    }
    std::vector<Source> sources;
    if (asset)
        sources.push_back({asset, 0, length});
    rebuild(length, sources);
}

void VScrubber::setupWhenLoaded(std::shared_ptr<media::Asset> asset)
{
    if (!asset)
        return;
    QPointer<VScrubber> self(this);
    // Both callbacks hold the asset, keeping it alive until the rebuild. The QPointer skips the
    // rebuild if the strip was deleted meanwhile.
    asset->loadValuesAsynchronously([self, asset] {
        core::mainQueue().async([self, asset] {
            if (self)
                self->setupWithAV(asset);
        });
    });
}

void VScrubber::setupWithAV2(const std::vector<std::shared_ptr<media::Asset>> &assets)
{
    std::vector<Source> sources;
    float total = 0;
    // Null assets are skipped, and each asset starts where the previous one ends. For example, 10
    // s and 5 s assets give starts 0 and 10 and a total of 15.
    for (const auto &asset : assets) {
        if (!asset)
            continue;
        const core::MediaTime d = asset->duration();
        const float length = scrubber::durationSeconds(d.value, d.timescale);
        sources.push_back({asset, total, length});
        total += length;
    }
    rebuild(total, sources);
}

void VScrubber::rebuild(float totalDuration, const std::vector<Source> &sources)
{
    // Bumped before waitFin so an old job stops at its next check, and its posted thumbnails are
    // dropped, even after waitFin clears the stop flag.
    ++m_jobs->generation;
    waitFin();
    // Placed thumbnails are the content view's direct children, and they are deleted here.
    for (QWidget *child : contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    m_sources.clear();
    m_unmade.clear();
    setContentOffset(QPointF(0, 0));
    // The widget height at rebuild time becomes the side of each square slot. The content width is
    // N slots plus one screen width of margins.
    H = static_cast<int>(height());
    duration = totalDuration;
    const scrubber::ThumbnailPlan plan = scrubber::thumbnailPlan(duration);
    // With no thumbnails planned, the strip stays empty and no job starts.
    if (plan.count == 0)
        return;
    N = plan.count;
    setContentSize(QSizeF(N * H + ui::Device::current().bounds.width, 0));
    m_sources = sources;
    m_step = plan.step;
    m_unmade = plan.times;
    if (!m_paused)
        startJob();
}

void VScrubber::pauseThumbnails()
{
    m_paused = true;
    // Thumbnails on their way are dropped with the job; the resumed job makes them again.
    ++m_jobs->generation;
}

void VScrubber::resumeThumbnails()
{
    if (!m_paused)
        return;
    m_paused = false;
    if (!m_unmade.empty())
        startJob();
}

void VScrubber::startJob()
{
    // Each job gets its own build number. begin() runs before dispatch, so the destructor counts
    // the job even if it has not started yet.
    const int build = ++m_jobs->generation;
    m_jobs->begin();
    QPointer<VScrubber> self(this);
    // The job captures copies and never reads the widget. Pictures are fitted to twice the slot
    // side, matching the scale 2 that scaleToFitSize gives them.
    core::globalQueue().async([self, jobs = m_jobs, build, times = m_unmade, step = m_step,
                                  sources = m_sources, side = 2 * H] {
        std::vector<std::unique_ptr<media::ImageGenerator>> generators(sources.size());
        for (float t : times) {
            if (jobs->shouldStop(build))
                break;
            size_t k = 0;
            // Finds the first source whose end lies beyond t. With sources 0–10 and 10–15, t=12
            // gives k=1 and a local time of 2 s. A time past every source ends the job.
            while (k < sources.size() && t >= sources[k].start + sources[k].length)
                ++k;
            if (k == sources.size())
                break;
            // Each source's generator is created on first use and reused for the rest of the job.
            // Zero tolerances ask for the exact frame, not a nearby keyframe.
            if (!generators[k]) {
                generators[k] = std::make_unique<media::ImageGenerator>(sources[k].asset);
                generators[k]->setAppliesPreferredTrackTransform(true);
                generators[k]->setRequestedTimeToleranceBefore(core::MediaTime::zero());
                generators[k]->setRequestedTimeToleranceAfter(core::MediaTime::zero());
            }
            const core::MediaTime at
                = core::MediaTime::fromSeconds(t - sources[k].start, kThumbnailTimescale);
            const QImage picture = generators[k]->copyCGImageAtTime(at);
            Obimg thumbnail;
            // A failed decode still produces a thumbnail with no image, which is placed as an
            // empty bordered slot.
            if (!picture.isNull())
                thumbnail.im
                    = UIImage(picture).scaleToFitSize({double(side), double(side)}).bitmap();
            // The slot position is the strip time divided by the step, after rounding t through
            // nanosecond media time.
            thumbnail.f = static_cast<float>(
                core::MediaTime::fromSeconds(t, kThumbnailTimescale).seconds() / step);
            core::mainQueue().async([self, jobs, build, thumbnail, t] {
                // Checked again on the main thread, because a rebuild or pause may have happened
                // after this was posted.
                if (self && jobs->generation.load() == build)
                    self->place(thumbnail, t);
            });
        }
        // Runs on every way out of the loop, so dcount always drops and waiters wake.
        jobs->end();
    });
}

void VScrubber::place(const Obimg &thumbnail, float t)
{
    // Once every time has been placed, the sources are released, and with them the strip's hold on
    // the assets.
    std::erase(m_unmade, t);
    if (m_unmade.empty())
        m_sources.clear();
    const core::Rect frame = scrubber::slotFrame(
        scrubber::thumbnailSlot(thumbnail.f), H, ui::Device::current().bounds.width);
    // Parented to the content view, so the next rebuild deletes it.
    auto *view = new ui::ImageView(contentView());
    if (!thumbnail.im.isNull())
        view->setImage(thumbnail.im);
    view->setContentMode(ui::ImageView::ContentMode::AspectFit);
    view->setBorder(1, Qt::black);
    view->setGeometry(core::toQRect(frame));
    view->show();
}

#include "moc_VScrubber.cpp"
