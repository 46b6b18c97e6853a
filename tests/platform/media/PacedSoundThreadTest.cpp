// The export's sound thread writes no further than the pictures allow, writes the rest only when
// asked to finish, and stops for good after a failed write.

#include "platform/media/PacedSoundThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using media::PacedSoundThread;

namespace {

// What the thread was asked to write, in order; writes at or past `failAt` fail.
class RecordedWrites {
public:
    explicit RecordedWrites(int64_t failAt = INT64_MAX)
        : m_failAt(failAt)
    {
    }
    bool write(int64_t until)
    {
        std::lock_guard lock(m_mutex);
        m_targets.push_back(until);
        return until < m_failAt;
    }
    std::vector<int64_t> targets() const
    {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }
    // The targets once the last is `last`, or as they are after a few seconds.
    std::vector<int64_t> targetsOnceAt(int64_t last) const
    {
        for (int i = 0; i < 300; ++i) {
            const auto now = targets();
            if (!now.empty() && now.back() == last)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return targetsAfterAMoment();
    }
    // The targets once a write too many has had time to show.
    std::vector<int64_t> targetsAfterAMoment() const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return targets();
    }

private:
    const int64_t m_failAt;
    mutable std::mutex m_mutex;
    std::vector<int64_t> m_targets;
};

// A write that waits where the test holds it: the test knows it is under way, and lets it end.
class HeldWrite {
public:
    // Called by the write: waits until released.
    void holdHere()
    {
        std::unique_lock lock(m_mutex);
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    void waitUntilHeld()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_held; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
};

} // namespace

TEST(PacedSoundThread, WritesNoFurtherThanAllowedAndTheRestOnlyWhenFinishing)
{
    RecordedWrites writes;
    PacedSoundThread sound([&](int64_t until) { return writes.write(until); });
    EXPECT_TRUE(writes.targetsAfterAMoment().empty()) << "nothing is written before it is allowed";
    sound.allow(100);
    EXPECT_EQ(writes.targetsOnceAt(100), (std::vector<int64_t>{100}));
    sound.allow(60); // behind what was allowed before: nothing to write
    sound.allow(250);
    EXPECT_EQ(writes.targetsOnceAt(250), (std::vector<int64_t>{100, 250}));
    EXPECT_TRUE(sound.finish(400));
    EXPECT_EQ(writes.targets(), (std::vector<int64_t>{100, 250, 400}));
    EXPECT_FALSE(sound.failed());
}

TEST(PacedSoundThread, AFailedWriteEndsTheWritingAndFailsTheFinish)
{
    RecordedWrites writes(200);
    PacedSoundThread sound([&](int64_t until) { return writes.write(until); });
    sound.allow(100);
    EXPECT_EQ(writes.targetsOnceAt(100), (std::vector<int64_t>{100}));
    EXPECT_FALSE(sound.failed());
    sound.allow(200);
    EXPECT_EQ(writes.targetsOnceAt(200), (std::vector<int64_t>{100, 200}));
    EXPECT_TRUE(sound.failed());
    sound.allow(300);
    EXPECT_FALSE(sound.finish(400));
    EXPECT_EQ(writes.targets(), (std::vector<int64_t>{100, 200}));
}

TEST(PacedSoundThread, StoppingWaitsForTheWriteUnderWayAndSkipsTheRest)
{
    RecordedWrites writes;
    HeldWrite held;
    std::atomic<bool> heldWriteEnded{false};
    {
        PacedSoundThread sound([&](int64_t until) {
            if (until == 100)
                held.holdHere();
            const bool written = writes.write(until);
            if (until == 100)
                heldWriteEnded = true;
            return written;
        });
        sound.allow(100);
        held.waitUntilHeld();
        // Allowed while the first write is under way, and stopped before it ends.
        sound.allow(500);
        sound.stop();
        held.release();
    }
    EXPECT_TRUE(heldWriteEnded) << "the thread was not waited for";
    EXPECT_EQ(writes.targets(), (std::vector<int64_t>{100}));
}
