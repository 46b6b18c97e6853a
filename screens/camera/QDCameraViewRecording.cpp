/*
 * Drives a take on the camera screen. The record button starts or stops the capture manager's
 * recording after the permission and camera checks, and a 100 ms timer counts the time shown in
 * the top panel while the recorder runs. "Done" merges the takes behind the shared progress HUD
 * and hands the clip's URL to the delegate. Controls that would change a take are disabled or
 * hidden when recording starts, and come back once the manager reports the recording finished. The
 * torch and camera switches keep m_isflashon, the capture manager and the panel picture in step.
 */
#include "screens/camera/QDCameraView.h"

#include "editor/ProgressHUD.h"
#include "platform/capture/Authorization.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/HudView.h"
#include "platform/ui/ImageNamed.h"
#include "screens/camera/CameraImages.h"
#include "screens/camera/KSHCaptureButton.h"
#include "screens/camera/RecordingTime.h"
#include "screens/camera/TurnedLabel.h"

namespace {

// Ten ticks a second: updateDuration adds 0.1 s per tick, so the shown time follows the count of
// ticks, not the recorder's own clock.
constexpr int kTickMs = 100;

// Restricted and Denied both block recording; any other status lets candub go on.
bool refused(capture::AuthorizationStatus status)
{
    return status == capture::AuthorizationStatus::Restricted
        || status == capture::AuthorizationStatus::Denied;
}

} // namespace

void QDCameraView::showAlert(const QString &title, const QString &message)
{
    ui::AlertView::showMessage(title, message, core::localizedString(QStringLiteral("OK")));
}

// Toggles the take. While recording it re-enables the delete button and the picker and asks the
// manager to stop; the rest of the restore waits for captureManagerRecordingFinished. Otherwise it
// checks candub, resets the time, locks the controls and starts.
void QDCameraView::btnPress()
{
    if (m_captureManager->recorder()->isRecording()) {
        m_deleteLastBtn->setEnabled(true);
        m_pickerView->setEnabled(true);
        m_captureManager->stopRecording();
        return;
    }
    if (candub() == 0)
        return;
    // Zeroes the count and drops any old timer, so the timer made in captureManagerRecordingBegan
    // counts this take from 0.
    refresh();
    m_deleteLastBtn->setEnabled(false);
    m_pickerView->setEnabled(false);
    m_captureManager->startRecording();
    m_recordBtn->setSelected(true);
    m_upPanelLight->hide();
    m_upPanelBack->hide();
    m_doneBtn->hide();
}

// Checks camera permission, then microphone permission, then a camera failure kept by the manager;
// the first that fails shows its alert, so each press shows at most one.
int QDCameraView::candub()
{
    if (refused(capture::authorizationStatusForMediaType(media::MediaType::Video))) {
        showAlert(QString(),
            QStringLiteral("The camera is disabled in privacy settings. Please enable it."));
        return 0;
    }
    if (refused(capture::authorizationStatusForMediaType(media::MediaType::Audio))) {
        showAlert(QString(),
            QStringLiteral("The microphone is disabled in privacy settings. Please enable it."));
        return 0;
    }
    // Without pictures there is no take: the screen said why when the camera failed, and says
    // it again.
    if (const auto failure = m_captureManager->cameraFailure()) {
        showAlert(failure->localizedDescription, failure->localizedFailureReason);
        return 0;
    }
    return 1;
}

void QDCameraView::refresh()
{
    m_duration = 0;
    stopDurationTimer();
}

// deleteLater, because this also runs from the timer's own timeout in updateDuration, where
// deleting the timer at once would free the object whose signal is being delivered.
void QDCameraView::stopDurationTimer()
{
    if (m_durationTimer)
        m_durationTimer->deleteLater();
    m_durationTimer = nullptr;
}

// A new timer for each take, parented to the view; m_durationTimer is a QPointer, so it reads null
// once that timer is deleted.
void QDCameraView::captureManagerRecordingBegan(CaptureManager *)
{
    auto *timer = new QTimer(this);
    timer->setInterval(kTickMs);
    connect(timer, &QTimer::timeout, this, &QDCameraView::updateDuration);
    timer->start();
    m_durationTimer = timer;
}

void QDCameraView::updateDuration()
{
    // Once the recorder stops, the next tick ends the count, so the timer stops itself even if
    // refresh is never called.
    if (!m_captureManager->recorder()->isRecording()) {
        stopDurationTimer();
        return;
    }
    m_duration += 0.1;
    m_upPanelTime->setText(recordingTimeText(m_duration));
}

// Restores what btnPress hid or disabled, showing the torch button only when the current camera
// has a flash. reframe then applies any orientation that changeFrames held back during the take.
void QDCameraView::captureManagerRecordingFinished(CaptureManager *)
{
    m_deleteLastBtn->setEnabled(true);
    m_pickerView->setEnabled(true);
    m_captureManager->stopRecording();
    m_recordBtn->setSelected(false);
    if (m_captureManager->hasflash() == 1)
        m_upPanelLight->show();
    m_upPanelBack->show();
    m_doneBtn->show();
    reframe();
}

// Flips the torch and keeps the flag, the manager and the picture name in step; setTopPanelImages
// redraws from m_lightImage, so a turned panel shows the right picture.
void QDCameraView::btnLight()
{
    m_isflashon = m_isflashon ? 0 : 1;
    m_captureManager->switchFlash(m_isflashon);
    m_lightImage = m_isflashon ? cameraimages::flashOn : cameraimages::flashOff;
    setTopPanelImages();
}

// The torch is switched off before switching cameras, so the flag and the picture never claim a
// torch that is on.
void QDCameraView::btnBack()
{
    if (m_isflashon) {
        m_isflashon = 0;
        m_captureManager->switchFlash(0);
        m_lightImage = cameraimages::flashOff;
        setTopPanelImages();
    }
    m_captureManager->switchCamera();
    m_upPanelLight->setVisible(m_captureManager->hasflash() != 1);
}

// Shows the determinate HUD over this view, then merges in the ratio mode m_is169. updateProgress
// moves the bar from the export session, and the wrapper below hides the HUD when the merge ends.
void QDCameraView::doneCapture()
{
    // Only a failed merge leaves "Done" without a take; say so instead of waiting for nothing.
    if (m_captureManager->assets().empty()) {
        showAlert(core::localizedString(QStringLiteral("Camera")),
            core::localizedString(QStringLiteral("There is no recording to save.")));
        return;
    }
    ui::HudView *hud = ProgressHUD::sharedHUD();
    hud->setMode(ui::HudView::Mode::DeterminateHorizontalBar);
    hud->setLabelText(core::localizedString(QStringLiteral("Compressing...")));
    ProgressHUD::ssView(this);
    hud->show(true);
    // The merge ends later. The guard skips a view deleted meanwhile, and an empty URL means there
    // is nothing to hand on.
    QPointer<QDCameraView> self(this);
    // A merge that fails is told with its reason by the capture manager.
    saveVideoWithCompletionBlock_completion(m_is169, [self](bool, const QUrl &url) {
        core::consoleLog(QStringLiteral("save done"));
        if (self && !url.isEmpty() && self->m_delegate)
            self->m_delegate->onqddone(url);
    });
}

// Wraps the caller's completion so the shared HUD is hidden first on every outcome, success or
// not.
void QDCameraView::saveVideoWithCompletionBlock_completion(
    int mode, CaptureManager::Completion completion)
{
    m_captureManager->saveVideoWithCompletionBlock_completion(
        mode, [completion](bool success, const QUrl &url) {
            ProgressHUD::sharedHUD()->hide(true);
            completion(success, url);
        });
}

void QDCameraView::updateProgress()
{
    const auto &session = m_captureManager->exportSession();
    // The bar stays at 0 while no export session exists yet.
    ProgressHUD::sharedHUD()->setProgress(session ? session->progress() : 0);
}

void QDCameraView::removeProgress()
{
    ProgressHUD::sharedHUD()->hide(true);
}

// The alert is posted to the main queue, so it shows on the main thread whatever thread reports
// the error; the QPointer drops it if the view is gone first.
void QDCameraView::captureManager_didFailWithError(CaptureManager *, const CaptureError &error)
{
    QPointer<QDCameraView> self(this);
    core::mainQueue().async([self, error] {
        if (self)
            showAlert(error.localizedDescription, error.localizedFailureReason);
    });
}

void QDCameraView::cancelCapture()
{
    if (m_delegate)
        m_delegate->onqdcancel();
}

// Refocuses continuously on the middle of the frame, and only when there is a current input whose
// device supports a focus point.
void QDCameraView::tapToContinouslyAutoFocus()
{
    const auto &input = m_captureManager->videoInput();
    if (input && input->device()->isFocusPointOfInterestSupported())
        m_captureManager->continuousFocusAtPoint({0.5, 0.5});
}
