/*
 * Runs an export while a parentless main-thread timer calls `tick` every 100 ms; the session's
 * completion hops to the main queue, where the timer is stopped and freed, `finished` learns the
 * outcome, the heap is trimmed and the result is logged.
 */
#include "engine/ExportWithProgress.h"

#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/HeapRelease.h"
#include "platform/media/ExportSession.h"

#include <QFileInfo>
#include <QTimer>

void exportWithProgress(const std::shared_ptr<media::ExportSession> &session,
    std::function<void()> tick, std::function<void(bool completed)> finished)
{
    // No parent owns the timer: only the deleteLater in the completion block frees it.
    auto *timer = new QTimer;
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [tick = std::move(tick)] {
        if (tick)
            tick();
    });
    timer->start();

    // The block holds its own reference to the session, so the session stays alive until its
    // status is read.
    session->exportAsynchronously([session, timer, finished = std::move(finished)] {
        core::mainQueue().async([session, timer, finished] {
            timer->stop();
            timer->deleteLater();
            const bool completed = session->status() == media::ExportSession::Status::Completed;
            if (finished)
                finished(completed);
            // The export's threads freed their frames: the editor gives them back.
            core::trimHeap();
            if (!completed) {
                core::consoleLog(QStringLiteral("save error or cancel?"));
                return;
            }
            core::consoleLog(QStringLiteral("save done"));
            const QFileInfo output(session->outputURL());
            if (output.exists())
                core::consoleLog(QStringLiteral("filesize=%1").arg(output.size()));
        });
    });
}
