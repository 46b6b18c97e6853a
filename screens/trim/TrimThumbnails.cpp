/*
 * Runs thumbnail jobs on the global queue, each job holding the shared State so its queued work
 * can still read it. The generation ties each job and each queued picture to the start that made
 * it, and the running count lets the destructor wait for the job.
 */
#include "screens/trim/TrimThumbnails.h"

#include "editor/UIImage.h"
#include "platform/core/DispatchQueue.h"
#include "platform/media/ImageGenerator.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {
// Thumbnail times are asked for at nanosecond precision.
constexpr int32_t kThumbnailTimescale = 1000000000;
} // namespace

// What a control shares with its jobs.
struct TrimThumbnails::State {
    // Set by stop and cleared only by start; the job checks it before each picture.
    std::atomic<int> bstop{0};
    // Bumped by every start and by the owner's end: an older job stops and its pictures are
    // dropped.
    std::atomic<int> generation{0};
    mutable std::mutex mutex;
    std::condition_variable ended;
    // Raised before a job is queued and lowered after its loop, so the destructor cannot miss a
    // job that has just started.
    int running = 0; // under `mutex`

    bool shouldStop(int job) const { return bstop.load() != 0 || generation.load() != job; }
};

TrimThumbnails::TrimThumbnails()
    : m_state(std::make_shared<State>())
{
}

TrimThumbnails::~TrimThumbnails()
{
    // Bumping the generation makes the job break at its next check and drops the pictures it
    // already queued; the wait then holds until running reaches 0.
    ++m_state->generation;
    std::unique_lock lock(m_state->mutex);
    m_state->ended.wait(lock, [this] { return m_state->running == 0; });
}

void TrimThumbnails::stop()
{
    m_state->bstop = 1;
}

void TrimThumbnails::retire()
{
    ++m_state->generation;
}

int TrimThumbnails::bstop() const
{
    return m_state->bstop.load();
}

int TrimThumbnails::running() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->running;
}

void TrimThumbnails::start(std::shared_ptr<media::Asset> asset, std::vector<float> times,
    float step, int side, QObject *owner, std::function<void(const Obimg &)> place)
{
    // The new generation retires the older job even though bstop is cleared next.
    const int job = ++m_state->generation;
    m_state->bstop = 0;
    {
        std::lock_guard lock(m_state->mutex);
        ++m_state->running;
    }
    QPointer<QObject> guard(owner);
    core::globalQueue().async(
        [state = m_state, job, asset = std::move(asset), times = std::move(times), step, side,
            guard, place = std::move(place)] {
            media::ImageGenerator generator(asset);
            generator.setAppliesPreferredTrackTransform(true);
            // Zero tolerance asks for the frame at the exact time rather than a nearby one.
            generator.setRequestedTimeToleranceBefore(core::MediaTime::zero());
            generator.setRequestedTimeToleranceAfter(core::MediaTime::zero());
            for (float t : times) {
                if (state->shouldStop(job))
                    break;
                const core::MediaTime at = core::MediaTime::fromSeconds(t, kThumbnailTimescale);
                Obimg thumbnail;
                // Each frame is let go right after scaling, before the next one is made.
                if (const QImage picture = generator.copyCGImageAtTime(at); !picture.isNull())
                    thumbnail.im
                        = UIImage(picture).scaleToFitSize({double(side), double(side)}).bitmap();
                // The position comes from the time as rounded to nanoseconds: time 12 with step 2
                // gives 6.
                thumbnail.f = static_cast<float>(at.seconds() / step);
                core::mainQueue().async([state, job, guard, place, thumbnail] {
                    if (guard && state->generation.load() == job)
                        place(thumbnail);
                });
            }
            {
                std::lock_guard lock(state->mutex);
                --state->running;
            }
            state->ended.notify_all();
        });
}
