#pragma once

#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureDeviceInput.h"
#include "platform/capture/CaptureSession.h"
#include "platform/capture/DeviceOpening.h"
#include "platform/capture/MovieRecorder.h"
#include "platform/core/Geometry.h"
#include "platform/media/Asset.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/DeviceOrientation.h"
#include "screens/camera/CaptureManagerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The camera side of the camera screen: the capture session with the back camera and the
// microphone, the recorder that writes each recording to "output.mov" in the temporary folder,
// torch, camera switch and focus, the list of takes, and the merge of the takes into
// "merge.mov" in one of three ratio modes. Devices are opened off the main thread, and the
// session takes them as they answer. Reports to its delegate, and tells it at once when the
// camera cannot record (it could not be opened, there is none, or it stopped delivering). Main
// thread only, but for the session's call that an input ended.
class CaptureManager : public QObject,
                       public capture::MovieRecorderDelegate,
                       public capture::CaptureOutput {
    Q_OBJECT
public:
    // success, and the merged movie's file URL (empty when it failed)
    using Completion = std::function<void(bool success, const QUrl &url)>;

    explicit CaptureManager(QObject *parent = nullptr);
    ~CaptureManager() override;

    // Builds the session and the recorder and starts opening the camera and the microphone;
    // the delegate hears when both have answered. Always true.
    bool setupSession();
    // Whether a camera or microphone is still being opened.
    bool isOpeningDevices() const;
    // Why nothing can be recorded for lack of pictures, as the delegate was told: the camera
    // could not be opened, there is none, or it stopped delivering. Nothing while the camera
    // delivers or is still being opened.
    std::optional<CaptureError> cameraFailure() const;
    // Flash and torch of the back camera, whichever camera is in use.
    void switchFlash(int on);
    void switchCamera();
    void startRecording();
    void stopRecording();
    // A point of interest, 0..1 in both axes.
    void continuousFocusAtPoint(core::Point point);
    // Merges the takes in ratio mode `mode` (0 square, 1 wide 16:9, 2 full frame) into
    // "merge.mov"; with no take nothing happens and the completion is not called.
    void saveVideoWithCompletionBlock_completion(int mode, Completion completion);
    void exportDidFinish_withCompletionBlock(
        const std::shared_ptr<media::ExportSession> &session, const Completion &completion);

    CaptureManagerDelegate *delegate() const { return m_delegate; }
    void setDelegate(CaptureManagerDelegate *delegate) { m_delegate = delegate; }
    const std::shared_ptr<capture::CaptureSession> &session() const { return m_session; }
    int64_t orientation() const { return m_orientation; }
    const std::shared_ptr<capture::CaptureDeviceInput> &videoInput() const { return m_videoInput; }
    const std::shared_ptr<capture::CaptureDeviceInput> &audioInput() const { return m_audioInput; }
    const std::shared_ptr<capture::MovieRecorder> &recorder() const { return m_recorder; }
    const std::vector<std::shared_ptr<media::Asset>> &assets() const { return m_assets; }
    const std::shared_ptr<media::ExportSession> &exportSession() const { return m_exportSession; }
    int hasflash() const { return m_hasflash; }

    // The capture orientation a recording starts with when the phone is held as `device`:
    // portrait, upside down and the two landscapes as they are numbered, face up or down as
    // portrait, and an unknown orientation keeps `current`.
    static int64_t captureOrientationFor(ui::DeviceOrientation device, int64_t current);

    void recorderRecordingDidBegin(capture::MovieRecorder *recorder) override;
    void recorderRecordingDidFinish(capture::MovieRecorder *recorder, const QString &outputFile,
        const capture::RecordingOutcome &outcome) override;

    // On a reading thread of the session: an input stopped delivering.
    void captureInputEnded(media::MediaType type, const QString &error) override;

private:
    // Static: they run on the thread that opens the device.
    static std::shared_ptr<capture::CaptureDevice> cameraWithPosition(
        capture::CaptureDevice::Position position);
    static std::shared_ptr<capture::CaptureDevice> backFacingCamera();
    static std::shared_ptr<capture::CaptureDevice> audioDevice();
    void deviceOpened(capture::DeviceOpenResult result);
    void reportUnopenedDevices();
    // Tells the delegate why the camera cannot record, once for each camera the session has.
    void tellCameraFailure();
    void cameraStoppedDelivering();
    void replaceCamera(const std::shared_ptr<capture::CaptureDeviceInput> &current,
        const std::shared_ptr<capture::CaptureDeviceInput> &replacement);
    QString tempFileURL() const;
    void removeFile(const QString &path);
    void reportError(const CaptureError &error);
    // A merge that ended without a movie, and why.
    void reportSaveFailure(const QString &why);
    void deviceConnected(const std::shared_ptr<capture::CaptureDevice> &device);
    void deviceDisconnected(const std::shared_ptr<capture::CaptureDevice> &device);

    std::shared_ptr<capture::CaptureSession> m_session;
    int64_t m_orientation = 1;
    std::shared_ptr<capture::CaptureDeviceInput> m_videoInput;
    std::shared_ptr<capture::CaptureDeviceInput> m_audioInput;
    std::shared_ptr<capture::MovieRecorder> m_recorder;
    // The devices being opened, and how the camera's and the microphone's opens ended.
    QPointer<capture::DeviceOpening> m_cameraOpening;
    QPointer<capture::DeviceOpening> m_microphoneOpening;
    capture::DeviceOpenResult m_cameraResult;
    capture::DeviceOpenResult m_microphoneResult;
    // Recordings started whose end the recorder has not reported yet: a camera that stops
    // meanwhile is told by that report.
    int m_unfinishedRecordings = 0;
    // Whether the delegate was told why the session's camera cannot record.
    bool m_cameraFailureTold = false;
    // Made on the main thread, for the reading threads to reach the manager only there.
    const QPointer<CaptureManager> m_self{this};
    CaptureManagerDelegate *m_delegate = nullptr;
    std::vector<std::shared_ptr<media::Asset>> m_assets;
    QPointer<QTimer> m_exportProgressBarTimer;
    std::shared_ptr<media::ExportSession> m_exportSession;
    int m_hasflash = 1;
};
