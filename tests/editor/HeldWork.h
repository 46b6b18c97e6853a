#pragma once

#include "platform/core/DispatchQueue.h"

#include <mutex>
#include <vector>

// Holds the work the screens run under the busy sign (runWorkUnderHUD, editor/WorkUnderHUD.h)
// for as long as it lives, until release(): a test looks at the busy screen meanwhile, with the
// slow work surely not done. Released work runs in order on a thread of its own, never the main
// thread. Main thread.
class HeldWork final : public core::DispatchQueue {
public:
    HeldWork();
    // Releases what still waits and waits for it to run; the work goes to the global queue
    // again.
    ~HeldWork() override;
    HeldWork(const HeldWork &) = delete;
    HeldWork &operator=(const HeldWork &) = delete;

    // Waits (running the event loop) until work waits here; false when none came within
    // `timeoutMs`.
    bool waitUntilHolding(int timeoutMs = 30000);
    // How many pieces of work wait here.
    int holding() const;
    // Lets the work waiting here, and any sent later, run.
    void release();

    void async(Block block) override;
    // Runs `block` on the work's thread at once, held or not.
    void sync(const Block &block) override;
    bool isCurrent() const override;

private:
    mutable std::mutex m_mutex;
    bool m_held = true;
    std::vector<Block> m_waiting;
    core::SerialQueue m_runner{"held work"};
};
