#pragma once

#include <deque>
#include <functional>

// Runs the steps that change the edit history (Apply, undo, redo, a trim) one at a time, in
// the order they are asked for. A step may end later than it returns, once work it handed to a
// worker thread is done (re-fitting the overlay pictures); a step asked for meanwhile waits, so
// each starts from the history the one before it left and none is lost or run twice. Main
// thread only.
class EditSteps {
public:
    // What a step calls, exactly once, when it has ended.
    using Done = std::function<void()>;
    using Step = std::function<void(Done done)>;

    // Runs `step` now, or after the steps asked for before it have ended.
    void run(Step step);

private:
    void startNext();

    std::deque<Step> m_waiting;
    bool m_running = false;
};
