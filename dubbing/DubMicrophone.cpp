/*
 * Shared steps for recording a voice. allowed checks the permission. openMicrophone covers the
 * host with a busy HUD while a DeviceOpening finds the default audio device. Its answer hides the
 * HUD, raises an alert on failure and always hands the input, possibly null, to `opened`.
 * startRecording turns that input into a running recorder. releaseAfterReport postpones a
 * recorder's destruction until the main queue's next turn.
 */
#include "dubbing/DubMicrophone.h"

#include "platform/capture/AudioRecorder.h"
#include "platform/capture/Authorization.h"
#include "platform/capture/DeviceOpening.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Device.h"
#include "platform/ui/HudView.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

namespace dubmicrophone {

bool allowed()
{
    const capture::AuthorizationStatus status
        = capture::authorizationStatusForMediaType(media::MediaType::Audio);
    // Any status other than Restricted or Denied lets the caller go on.
    if (status != capture::AuthorizationStatus::Restricted
        && status != capture::AuthorizationStatus::Denied)
        return true;
    ui::AlertView::showMessage(QString(),
        QStringLiteral("The microphone is disabled in privacy settings. Please enable it."),
        QStringLiteral("OK"));
    return false;
}

capture::DeviceOpening *openMicrophone(QWidget *host, Opened opened)
{
    // The busy HUD is a child of the host and is sized to cover it.
    auto *busy = new ui::HudView(host);
    busy->setGeometry(host->rect());
    busy->setMode(ui::HudView::Mode::Indeterminate);
    busy->setLabelText(QStringLiteral("Opening the microphone..."));
    busy->show(false);
    // The first function picks the default audio device. The second gets the result. It holds the
    // HUD through a QPointer, because the HUD may already be deleted when the answer comes.
    auto *opening = new capture::DeviceOpening(
        media::MediaType::Audio,
        [] { return capture::CaptureDevice::defaultDeviceWithMediaType(media::MediaType::Audio); },
        [opened = std::move(opened), busy = QPointer<ui::HudView>(busy)](
            capture::DeviceOpenResult result) {
            // The sign goes before the answer is handed on, not with the opening (deleted
            // later): a screen that starts recording at once is not left covered by it.
            if (busy)
                busy->hide(false);
            // On failure, the alert uses the result's own title and message; `opened` is still
            // called, with null.
            if (!result.input)
                ui::AlertView::showMessage(
                    result.failureTitle(), result.failureMessage(), QStringLiteral("OK"));
            opened(std::move(result.input));
        },
        host);
    // Destroying the opening schedules the HUD's deletion, even before any answer.
    QObject::connect(opening, &QObject::destroyed, busy, &QObject::deleteLater);
    return opening;
}

std::unique_ptr<capture::AudioRecorder> startRecording(const QString &path,
    capture::AudioRecorderDelegate *delegate,
    std::shared_ptr<capture::CaptureDeviceInput> microphone)
{
    // The old file is removed first, so a failed start leaves nothing stale at `path`.
    QFile::remove(path);
    auto recorder = capture::AudioRecorder::create(path, capture::AudioRecorder::Settings{});
    recorder->setDelegate(delegate);
    recorder->setMeteringEnabled(true);
    if (!recorder->prepareToRecord(std::move(microphone)) || !recorder->record()) {
        core::consoleLog(QStringLiteral("rec error: %1").arg(recorder->error()));
        // The recorder is detached from the delegate before it is destroyed on return.
        recorder->setDelegate(nullptr);
        return nullptr;
    }
    return recorder;
}

void tellMicrophoneStopped(const QString &title, double seconds, const QString &keptAs)
{
    ui::AlertView::showMessage(title,
        QStringLiteral("The microphone stopped delivering, so the recording ended there. The %1 "
                       "seconds recorded before it are %2.")
            .arg(QString::number(seconds, 'f', 1), keptAs),
        QStringLiteral("OK"));
}

void releaseAfterReport(std::unique_ptr<capture::AudioRecorder> recorder)
{
    // The recorder moves into a shared_ptr so the copyable task can hold it. The empty task keeps
    // the last reference until the main queue runs it, after the current call has returned.
    std::shared_ptr<capture::AudioRecorder> finished = std::move(recorder);
    core::mainQueue().async([finished] {});
}

void centerOnScreen(QWidget *view)
{
    // For example, a 375-wide screen and a 100-wide view give x = 137.
    view->move(int((ui::Device::current().bounds.width - view->width()) / 2), view->y());
}

} // namespace dubmicrophone
