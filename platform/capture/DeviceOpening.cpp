#include "platform/capture/DeviceOpening.h"

#include "platform/capture/Libavdevice.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/ProcessEnd.h"

#include <QPointer>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace capture {

namespace {

QString deviceName(media::MediaType type)
{
    return type == media::MediaType::Video ? QStringLiteral("camera")
                                           : QStringLiteral("microphone");
}

// The openings whose threads are still at work, by their abandon flags, so that the process's
// end abandons them and waits for them.
struct OpeningThreads {
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<std::atomic<bool> *> abandonFlags; // under `mutex`
};

OpeningThreads &openingThreads()
{
    // Never destroyed: an opening stuck past the process's end still takes itself off.
    static auto *threads = new OpeningThreads;
    return *threads;
}

void listOpening(std::atomic<bool> *abandon)
{
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        core::atProcessEnd(core::EndStep::Producers, [] {
            OpeningThreads &threads = openingThreads();
            std::unique_lock lock(threads.mutex);
            for (std::atomic<bool> *flag : threads.abandonFlags)
                *flag = true;
            // FFmpeg gives an abandoned open up as soon as it next looks; one that never lets
            // it look is waited for no longer than an answer is.
            threads.ended.wait_for(
                lock, DeviceOpening::kAnswerTime, [&] { return threads.abandonFlags.empty(); });
        });
    });
    std::lock_guard lock(openingThreads().mutex);
    openingThreads().abandonFlags.push_back(abandon);
}

void unlistOpening(std::atomic<bool> *abandon)
{
    OpeningThreads &threads = openingThreads();
    {
        std::lock_guard lock(threads.mutex);
        std::erase(threads.abandonFlags, abandon);
    }
    threads.ended.notify_all();
}

} // namespace

QString DeviceOpenResult::failureTitle() const
{
    const bool camera = type == media::MediaType::Video;
    if (notAnswering)
        return camera ? QStringLiteral("Camera not answering")
                      : QStringLiteral("Microphone not answering");
    return camera ? QStringLiteral("Camera unavailable") : QStringLiteral("Microphone unavailable");
}

QString DeviceOpenResult::failureMessage() const
{
    const QString name = deviceName(type);
    if (notAnswering)
        return QStringLiteral("The %1 is not answering: nothing came from it within %2 seconds.")
            .arg(name)
            .arg(DeviceOpening::kAnswerTime.count() / 1000);
    return QStringLiteral("The %1 could not be opened: %2.").arg(name, error);
}

DeviceOpening::DeviceOpening(media::MediaType type, Lookup lookup, Done done, QObject *parent,
    std::chrono::milliseconds answerTime)
    : QObject(parent)
    , m_type(type)
    , m_done(std::move(done))
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        qCWarning(lcCapture).noquote()
            << "the" << deviceName(m_type) << "did not answer; its open is abandoned";
        DeviceOpenResult result;
        result.type = m_type;
        result.notAnswering = true;
        result.error = QStringLiteral("it did not answer");
        finish(std::move(result));
    });
    m_deadline.start(answerTime);

    // Not joined by anyone: the opening may be stuck in a call that never returns, and no
    // screen may wait for it. The process's end abandons it and waits for it a while.
    QPointer<DeviceOpening> self(this);
    listOpening(&m_shared->abandoned);
    std::thread([self, type, shared = m_shared, lookup = std::move(lookup)]() mutable {
        {
            DeviceOpenResult result;
            result.type = type;
            result.device = lookup();
            result.input = CaptureDeviceInput::deviceInputWithDevice(
                result.device, &result.error, &shared->abandoned);
            // Abandoned, nobody waits for it: an opened input closes here, off the main thread.
            if (!shared->abandoned)
                core::mainQueue().async([self, result = std::move(result)]() mutable {
                    if (self)
                        self->finish(std::move(result));
                });
        }
        lookup = nullptr;
        unlistOpening(&shared->abandoned);
    }).detach();
}

DeviceOpening::~DeviceOpening()
{
    cancel();
}

void DeviceOpening::cancel()
{
    m_shared->abandoned = true;
    m_deadline.stop();
    m_done = nullptr;
}

void DeviceOpening::finish(DeviceOpenResult result)
{
    if (!m_done)
        return;
    Done done = std::move(m_done);
    cancel();
    deleteLater();
    done(std::move(result));
}

} // namespace capture

#include "moc_DeviceOpening.cpp"
