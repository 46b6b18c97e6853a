#include "platform/media/ExportThreads.h"

#include "platform/core/ProcessEnd.h"
#include "platform/media/ExportSession.h"

#include <QCoreApplication>
#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace media {

namespace {

struct Running {
    std::weak_ptr<ExportSession> session;
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread;
};

std::mutex &listMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: a thread still listed at exit must not take the program down with it.
std::list<Running> &runningList()
{
    static auto *list = new std::list<Running>;
    return *list;
}

} // namespace

void ExportThreads::start(const std::shared_ptr<ExportSession> &session, std::function<void()> body)
{
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        // As the event loop ends, before the screens an export reports to go; and at the
        // process's end in any case, before the queues an export sends work to.
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &cancelAndJoinAll);
        core::atProcessEnd(core::EndStep::Producers, &cancelAndJoinAll);
    });
    std::lock_guard lock(listMutex());
    // Threads that have ended are joined here, so the list holds only running ones.
    auto &list = runningList();
    for (auto it = list.begin(); it != list.end();) {
        if (*it->ended) {
            it->thread.join();
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    Running &running = list.emplace_back();
    running.session = session;
    running.thread = std::thread([body = std::move(body), ended = running.ended] {
        body();
        *ended = true;
    });
}

void ExportThreads::cancelAndJoinAll()
{
    std::list<Running> all;
    {
        std::lock_guard lock(listMutex());
        all.swap(runningList());
    }
    for (Running &running : all)
        if (auto session = running.session.lock())
            session->cancelExport();
    for (Running &running : all)
        running.thread.join();
}

} // namespace media
