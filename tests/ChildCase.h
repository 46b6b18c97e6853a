#pragma once

#include "platform/core/ProcessEnd.h"

#include <QProcessEnvironment>
#include <QString>

#include <memory>

// A case about how a test process ends does its work in a process of its own: the case starts
// the test executable again with only itself selected; there (inChildCase()) it does its work
// and returns, and that process ends the way every test executable does.
namespace testsupport {

// How the child process ended.
struct ChildRun {
    bool ended = false; // it ended by itself (not killed after the wait ran out)
    int exitCode = -1; // its exit status; -1 when it crashed or was killed
    QString output; // what it wrote, standard output and error together
};

// True in the child process that runCurrentCaseInChild() started.
bool inChildCase();

// Runs the current case again in a child process, whose environment is this one's with
// `extra` added, and waits for it to end.
ChildRun runCurrentCaseInChild(const QProcessEnvironment &extra = {});

// Keeps `object` after the child's case returns, until the process ends its workers, and
// destroys it in their last step, once the global queue's blocks have run: a server that a
// transfer still running when the process ends talks to. In the child.
template <typename T> T &keptUntilWorkersEnd(std::unique_ptr<T> object)
{
    T *kept = object.release();
    core::atProcessEnd(core::EndStep::LastQueues, [kept] { delete kept; });
    return *kept;
}

// Whether the child passed its one case and ended with status 0, without a report of a
// sanitizer.
bool endedCleanly(const ChildRun &child);

} // namespace testsupport
