#include "platform/capture/DeviceOpening.h"

#include "platform/capture/Libavdevice.h"
#include "platform/core/DispatchQueue.h"

#include <QPointer>
#include <thread>

namespace capture {

namespace {

QString deviceName(media::MediaType type)
{
    return type == media::MediaType::Video ? QStringLiteral("camera")
                                           : QStringLiteral("microphone");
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

    // Not joined by anyone: the opening may be stuck in a call that never returns, and
    // neither a screen nor the program's end may wait for it.
    QPointer<DeviceOpening> self(this);
    std::thread([self, type, shared = m_shared, lookup = std::move(lookup)] {
        DeviceOpenResult result;
        result.type = type;
        result.device = lookup();
        result.input = CaptureDeviceInput::deviceInputWithDevice(
            result.device, &result.error, &shared->abandoned);
        if (shared->abandoned)
            return; // nobody waits for it; an opened input closes here, off the main thread
        core::mainQueue().async([self, result = std::move(result)]() mutable {
            if (self)
                self->finish(std::move(result));
        });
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
