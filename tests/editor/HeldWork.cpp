/*
 * Redirects work under the busy sign to itself for its lifetime. While held, async parks blocks
 * under the mutex, and release swaps them out and passes them in order to the serial runner, which
 * sync and isCurrent use as well.
 */
#include "tests/editor/HeldWork.h"

#include "editor/WorkUnderHUD.h"
#include "tests/TestSupport.h"

HeldWork::HeldWork()
{
    setWorkUnderHUDQueue(this);
}

HeldWork::~HeldWork()
{
    // Unset first, so that work sent from here on goes to the global queue.
    setWorkUnderHUDQueue(nullptr);
    release();
    // m_runner, going first, runs what was released before its thread ends.
}

bool HeldWork::waitUntilHolding(int timeoutMs)
{
    return testsupport::runEventsUntil([this] { return holding() > 0; }, timeoutMs);
}

int HeldWork::holding() const
{
    std::lock_guard lock(m_mutex);
    return int(m_waiting.size());
}

void HeldWork::release()
{
    std::vector<Block> waiting;
    {
        std::lock_guard lock(m_mutex);
        // Clearing the flag under the same lock as the swap means no block can land in the list
        // after it has been emptied.
        m_held = false;
        waiting.swap(m_waiting);
    }
    for (Block &block : waiting)
        m_runner.async(std::move(block));
}

void HeldWork::async(Block block)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_held) {
            m_waiting.push_back(std::move(block));
            return;
        }
    }
    m_runner.async(std::move(block));
}

void HeldWork::sync(const Block &block)
{
    m_runner.sync(block);
}

bool HeldWork::isCurrent() const
{
    return m_runner.isCurrent();
}
