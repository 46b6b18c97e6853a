/*
 * Queues steps and starts the next one only when the running step calls done, so steps never
 * overlap.
 */
#include "editor/EditSteps.h"

#include <utility>

void EditSteps::run(Step step)
{
    m_waiting.push_back(std::move(step));
    startNext();
}

void EditSteps::startNext()
{
    if (m_running || m_waiting.empty())
        return;
    Step step = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running = true;
    step([this] {
        m_running = false;
        startNext();
    });
}
