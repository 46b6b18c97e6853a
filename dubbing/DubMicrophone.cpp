#include "dubbing/DubMicrophone.h"

#include "platform/capture/AudioRecorder.h"
#include "platform/capture/Authorization.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Device.h"

#include <QFile>
#include <QWidget>

namespace dubmicrophone {

bool allowed()
{
    const capture::AuthorizationStatus status
        = capture::authorizationStatusForMediaType(media::MediaType::Audio);
    if (status != capture::AuthorizationStatus::Restricted
        && status != capture::AuthorizationStatus::Denied)
        return true;
    ui::AlertView::showMessage(QString(),
        QStringLiteral("The microphone is disabled in privacy settings. Please enable it."),
        QStringLiteral("OK"));
    return false;
}

std::unique_ptr<capture::AudioRecorder> startRecording(
    const QString &path, capture::AudioRecorderDelegate *delegate)
{
    QFile::remove(path);
    auto recorder = capture::AudioRecorder::create(path, capture::AudioRecorder::Settings{});
    recorder->setDelegate(delegate);
    recorder->setMeteringEnabled(true);
    if (!recorder->record()) {
        core::consoleLog(QStringLiteral("rec error: %1").arg(recorder->error()));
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
    std::shared_ptr<capture::AudioRecorder> finished = std::move(recorder);
    core::mainQueue().async([finished] {});
}

void centerOnScreen(QWidget *view)
{
    view->move(int((ui::Device::current().bounds.width - view->width()) / 2), view->y());
}

} // namespace dubmicrophone
