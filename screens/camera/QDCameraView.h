#pragma once

#include "editor/QDProtocol.h"
#include "platform/ui/HorizontalPicker.h"
#include "screens/camera/CameraLayout.h"
#include "screens/camera/CaptureManager.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class KSHCaptureButton;
class TurnedLabel;
namespace capture {
class VideoPreviewLayer;
}
namespace ui {
class Button;
class HudView;
class ImageView;
} // namespace ui

// The camera screen's view: the live preview framed to the chosen ratio, the top panel with the
// recording time, torch and camera switch, the ratio picker, the record button, "Cancel" and
// "Done". It records through its capture manager and hands the merged clip to its delegate.
// Main thread only.
class QDCameraView : public QWidget,
                     public CaptureManagerDelegate,
                     public ui::HorizontalPickerDelegate {
    Q_OBJECT
public:
    // Builds everything and starts the capture session (initWithFrame).
    explicit QDCameraView(const QRect &frame, QWidget *parent = nullptr);
    ~QDCameraView() override;

    QDProtocol *delegate() const { return m_delegate; }
    void setDelegate(QDProtocol *delegate) { m_delegate = delegate; }

    CaptureManager *captureManager() const { return m_captureManager; }
    QWidget *videoPreviewView() const { return m_videoPreviewView; }
    capture::VideoPreviewLayer *captureVideoPreviewLayer() const
    {
        return m_captureVideoPreviewLayer;
    }
    KSHCaptureButton *recordBtn() const { return m_recordBtn; }
    float duration() const { return m_duration; }
    int is169() const { return m_is169; }
    int island() const { return m_island; }
    int istall() const { return m_istall; }
    QTimer *durationTimer() const { return m_durationTimer; }
    QWidget *upPanel() const { return m_upPanel; }
    TurnedLabel *upPanelTime() const { return m_upPanelTime; }
    ui::Button *upPanelLight() const { return m_upPanelLight; }
    ui::Button *upPanelBack() const { return m_upPanelBack; }
    ui::HorizontalPicker *pickerView() const { return m_pickerView; }
    int isflashon() const { return m_isflashon; }
    ui::Button *deleteLastBtn() const { return m_deleteLastBtn; }
    ui::Button *doneBtn() const { return m_doneBtn; }
    // The busy sign over the preview while the camera and microphone are being opened.
    ui::HudView *openingHud() const { return m_openingHud; }

    // Frames the preview for the ratio mode and orientation.
    void rell();
    // Takes the device orientation over; applied at once unless recording.
    void changeFrames();
    // Turns the top panel for the orientation, then frames the preview.
    void reframe();

    void btnPress();
    // 1 when recording may start; otherwise shows why and answers 0.
    int candub();
    void refresh();
    void updateDuration();
    void btnLight();
    void btnBack();
    void doneCapture();
    void cancelCapture();
    void tapToContinouslyAutoFocus();
    void saveVideoWithCompletionBlock_completion(int mode, CaptureManager::Completion completion);

    // CaptureManagerDelegate
    void updateProgress() override;
    void removeProgress() override;
    void captureManager_didFailWithError(
        CaptureManager *manager, const CaptureError &error) override;
    void captureManagerRecordingBegan(CaptureManager *manager) override;
    void captureManagerRecordingFinished(CaptureManager *manager) override;
    void captureManagerDevicesOpened(CaptureManager *manager) override;

    // HorizontalPickerDelegate: the three ratios.
    int numberOfItemsInPicker(ui::HorizontalPicker *picker) override;
    QString pickerTitleForItem(ui::HorizontalPicker *picker, int item) override;
    QSizeF pickerMarginForItem(ui::HorizontalPicker *picker, int item) override;
    void pickerDidSelectItem(ui::HorizontalPicker *picker, int item) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // Until the devices answer, the screen shows it is busy and only Cancel and the ratio
    // picker take taps.
    void showOpening();
    void stopDurationTimer();
    void setTopPanelImages();
    static void showAlert(const QString &title, const QString &message);

    QDProtocol *m_delegate = nullptr;
    CaptureManager *m_captureManager = nullptr;
    QWidget *m_videoPreviewView = nullptr;
    capture::VideoPreviewLayer *m_captureVideoPreviewLayer = nullptr;
    KSHCaptureButton *m_recordBtn = nullptr;
    float m_duration = 0;
    int m_is169 = 0;
    int m_island = 0;
    int m_istall = 1;
    QPointer<QTimer> m_durationTimer;
    QWidget *m_upPanel = nullptr;
    TurnedLabel *m_upPanelTime = nullptr;
    ui::Button *m_upPanelLight = nullptr;
    ui::Button *m_upPanelBack = nullptr;
    ui::HorizontalPicker *m_pickerView = nullptr;
    int m_isflashon = 0;
    ui::Button *m_deleteLastBtn = nullptr;
    ui::Button *m_doneBtn = nullptr;
    ui::HudView *m_openingHud = nullptr;

    core::Size m_screen;
    CameraRows m_rows;
    // The torch picture in use, kept by name so a turned panel can draw it turned.
    QString m_lightImage;
};
