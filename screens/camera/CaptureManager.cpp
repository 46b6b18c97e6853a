/*
 * Runs the camera screen's capture. setupSession makes the session and the movie recorder,
 * registers the manager as the session's output and the recorder's delegate, and opens the back
 * camera and the default microphone asynchronously. deviceOpened adds each input as it arrives.
 * Once neither opening is pending, it reports what could not be opened and tells the delegate.
 * Recordings are counted in m_unfinishedRecordings from startRecording to
 * recorderRecordingDidFinish, and a camera failure found in that window waits until the count is
 * back to zero. m_cameraFailureTold lets each camera failure reach the delegate once, until a new
 * camera is added.
 */
#include "screens/camera/CaptureManager.h"

#include "platform/capture/Authorization.h"
#include "platform/capture/DeviceWatch.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"
#include "screens/camera/CaptureErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

using capture::CaptureDevice;
using capture::CaptureDeviceInput;

} // namespace

CaptureManager::CaptureManager(QObject *parent)
    : QObject(parent)
{
    // The device watch's signals reach deviceConnected and deviceDisconnected, which do nothing
    // until setupSession has made a session.
    auto &watch = capture::DeviceWatch::shared();
    connect(
        &watch, &capture::DeviceWatch::deviceWasConnected, this, &CaptureManager::deviceConnected);
    connect(&watch, &capture::DeviceWatch::deviceWasDisconnected, this,
        &CaptureManager::deviceDisconnected);
    // Paired with the end call in the destructor.
    ui::OrientationSensor::shared().beginGeneratingDeviceOrientationNotifications();
}

CaptureManager::~CaptureManager()
{
    // First, so no reading thread is still in captureInputEnded().
    if (m_session)
        m_session->removeOutput(this);
    ui::OrientationSensor::shared().endGeneratingDeviceOrientationNotifications();
    // Cleared so the recorder is left holding no pointer to this manager.
    if (m_recorder)
        m_recorder->setDelegate(nullptr);
    if (m_exportSession)
        m_exportSession->cancelExport();
    if (m_session)
        m_session->stopRunning();
}

bool CaptureManager::setupSession()
{
    // Methods such as deviceOpened and reportUnopenedDevices use m_session and m_recorder without
    // checking them, so this must run before them.
    m_session = capture::CaptureSession::create();
    m_recorder = capture::MovieRecorder::create(m_session, tempFileURL());
    m_recorder->setDelegate(this);
    m_session->addOutput(this);
    // Both openings share this callback, and deviceOpened tells them apart by the result's media
    // type.
    const auto opened
        = [this](capture::DeviceOpenResult result) { deviceOpened(std::move(result)); };
    m_cameraOpening = new capture::DeviceOpening(
        media::MediaType::Video, &CaptureManager::backFacingCamera, opened, this);
    m_microphoneOpening = new capture::DeviceOpening(
        media::MediaType::Audio, &CaptureManager::audioDevice, opened, this);
    // Always true. Device failures arrive later through deviceOpened.
    return true;
}

bool CaptureManager::isOpeningDevices() const
{
    // An opening started by switchCamera also counts, so a camera switch in progress blocks
    // another switch.
    return (m_cameraOpening && m_cameraOpening->isPending())
        || (m_microphoneOpening && m_microphoneOpening->isPending());
}

void CaptureManager::deviceOpened(capture::DeviceOpenResult result)
{
    const bool camera = result.type == media::MediaType::Video;
    auto &input = camera ? m_videoInput : m_audioInput;
    // The input is stored even when the session refuses it, and the whole result is kept for the
    // failure reports.
    input = result.input;
    if (m_session->canAddInput(input))
        m_session->addInput(input);
    (camera ? m_cameraResult : m_microphoneResult) = std::move(result);
    // The first of the two openings to finish returns here. Only the second one reports failures
    // and tells the delegate.
    if (isOpeningDevices())
        return;
    reportUnopenedDevices();
    if (m_delegate)
        m_delegate->captureManagerDevicesOpened(this);
}

void CaptureManager::reportUnopenedDevices()
{
    tellCameraFailure();
    // A microphone there that cannot be opened would leave every take silent without a word.
    // One the user refused is told about when recording starts, which it keeps from starting.
    const auto microphoneStatus = capture::authorizationStatusForMediaType(media::MediaType::Audio);
    const bool refused = microphoneStatus == capture::AuthorizationStatus::Denied
        || microphoneStatus == capture::AuthorizationStatus::Restricted;
    // A microphone failure is reported only when the recorder records video, and never when the
    // user refused access.
    if (!m_microphoneResult.failed() || !m_recorder->recordsVideo() || refused)
        return;
    // A microphone that never answered gets its own text. Any other failure quotes the error it
    // gave.
    const QString why = m_microphoneResult.notAnswering
        ? QStringLiteral("The microphone is not answering, so recordings will have no sound.")
        : QStringLiteral("The microphone could not be opened, so recordings will have no "
                         "sound: %1.")
              .arg(m_microphoneResult.error);
    reportError({kCaptureErrorDomain, kNoSound,
        core::localizedString(m_microphoneResult.failureTitle()), why});
}

std::optional<CaptureError> CaptureManager::cameraFailure() const
{
    if (!m_session)
        return std::nullopt;
    // While the recorder records video a camera is in use, so the only failure is one that stopped
    // delivering. The message says whether an earlier take survives.
    if (m_recorder->recordsVideo()) {
        if (!m_session->inputHasStopped(media::MediaType::Video))
            return std::nullopt;
        return stoppedBeforeRecordingError(media::MediaType::Video, !m_assets.empty());
    }
    // Nothing is reported while the camera is still opening. deviceOpened asks again once it is
    // done.
    if (m_cameraOpening && m_cameraOpening->isPending())
        return std::nullopt;
    // A camera that is there but could not be opened is named with the reason.
    if (m_cameraResult.failed())
        return CaptureError{kCaptureErrorDomain, kNoCamera,
            core::localizedString(m_cameraResult.failureTitle()), m_cameraResult.failureMessage()};
    // No camera result failed and none is pending, so there is no camera at all.
    return CaptureError{kCaptureErrorDomain, kVideoUnavailable,
        core::localizedString(QStringLiteral("Video recording unavailable")),
        core::localizedString(QStringLiteral("There is no camera, so nothing can be recorded."))};
}

void CaptureManager::tellCameraFailure()
{
    // Each failure is told once. replaceCamera and a newly added camera clear the flag so the next
    // camera's failure can be reported.
    if (m_cameraFailureTold)
        return;
    if (const auto failure = cameraFailure()) {
        m_cameraFailureTold = true;
        reportError(*failure);
    }
}

void CaptureManager::captureInputEnded(media::MediaType type, const QString &)
{
    if (type != media::MediaType::Video)
        return;
    // This runs on a reading thread, so the work moves to the main queue. m_self is checked there
    // in case the manager has gone in the meantime.
    core::mainQueue().async([self = m_self] {
        if (self)
            self->cameraStoppedDelivering();
    });
}

void CaptureManager::cameraStoppedDelivering()
{
    // A recording under way ends where the camera stopped and its end tells of the stop.
    if (m_unfinishedRecordings == 0)
        tellCameraFailure();
}

void CaptureManager::switchFlash(int on)
{
    // Always acts on the back camera, whichever camera the session is using.
    const auto camera = backFacingCamera();
    if (!camera)
        return;
    // A lock that fails skips its step: the torch simply stays as it was.
    if (camera->hasFlash() && camera->lockForConfiguration(nullptr)) {
        // Any nonzero value turns flash and torch on. A mode the camera does not support is
        // skipped.
        const auto mode = on ? CaptureDevice::FlashMode::On : CaptureDevice::FlashMode::Off;
        if (camera->isFlashModeSupported(mode))
            camera->setFlashMode(mode);
        camera->unlockForConfiguration();
    }
    if (camera->hasTorch() && camera->lockForConfiguration(nullptr)) {
        const auto mode = on ? CaptureDevice::TorchMode::On : CaptureDevice::TorchMode::Off;
        if (camera->isTorchModeSupported(mode))
            camera->setTorchMode(mode);
        camera->unlockForConfiguration();
    }
}

void CaptureManager::switchCamera()
{
    // Ignored before setup and while any opening is pending.
    if (!m_session || isOpeningDevices())
        return;
    std::shared_ptr<CaptureDeviceInput> current;
    // The first video input in the session is the one that gets replaced.
    for (const auto &input : m_session->inputs()) {
        if (input->device()->hasMediaType(media::MediaType::Video)) {
            current = input;
            break;
        }
    }
    if (!current)
        return;
    const auto &device = current->device();
    // m_hasflash describes the camera being replaced, read before the switch.
    m_hasflash = device->hasFlash() || device->hasTorch() ? 1 : 0;
    // Only a front camera switches to the back. Any other position, the back included, asks for a
    // front camera.
    const auto other = device->position() == CaptureDevice::Position::Front
        ? CaptureDevice::Position::Back
        : CaptureDevice::Position::Front;
    // Without a camera on the other side the session keeps the one it has.
    m_cameraOpening = new capture::DeviceOpening(
        media::MediaType::Video, [other] { return cameraWithPosition(other); },
        [this, current](capture::DeviceOpenResult result) {
            // A camera that finishes opening while a recording runs is dropped, so the session is
            // not changed under the recording.
            if (result.input && !m_recorder->isRecording())
                replaceCamera(current, result.input);
        },
        this);
}

void CaptureManager::replaceCamera(const std::shared_ptr<CaptureDeviceInput> &current,
    const std::shared_ptr<CaptureDeviceInput> &replacement)
{
    // Changes made between begin and commit are applied together.
    m_session->beginConfiguration();
    m_session->removeInput(current);
    if (m_session->canAddInput(replacement)) {
        m_session->addInput(replacement);
        m_cameraFailureTold = false;
    } else {
        // If the replacement cannot be added the old input goes back, so the session keeps its
        // camera.
        m_session->addInput(current);
    }
    m_session->commitConfiguration();
}

// Portrait, upside-down and both landscape orientations pass through as their own numeric values.
// Face up and face down give 1, and anything else keeps current.
int64_t CaptureManager::captureOrientationFor(ui::DeviceOrientation device, int64_t current)
{
    switch (device) {
    case ui::DeviceOrientation::Portrait:
    case ui::DeviceOrientation::PortraitUpsideDown:
    case ui::DeviceOrientation::LandscapeLeft:
    case ui::DeviceOrientation::LandscapeRight:
        return static_cast<int64_t>(device);
    case ui::DeviceOrientation::FaceUp:
    case ui::DeviceOrientation::FaceDown:
        return 1;
    default:
        return current;
    }
}

void CaptureManager::startRecording()
{
    // A start while already recording is ignored, so the count rises once for each recording.
    if (!m_recorder || m_recorder->isRecording())
        return;
    // A take stays until a recording replaces it: the recorder writes beside it and puts the new
    // take in its place only once that is a whole movie. A file that is no take goes.
    if (m_assets.empty())
        removeFile(m_recorder->outputFileURL());
    // The orientation is read once, at the start, and m_orientation carries the last known value
    // over readings that are flat or unknown.
    m_orientation
        = captureOrientationFor(ui::OrientationSensor::shared().orientation(), m_orientation);
    m_recorder->startRecordingWithOrientation(static_cast<int>(m_orientation));
    // Matched by the decrement in recorderRecordingDidFinish.
    ++m_unfinishedRecordings;
}

void CaptureManager::stopRecording()
{
    if (m_recorder)
        m_recorder->stopRecording();
}

void CaptureManager::continuousFocusAtPoint(core::Point point)
{
    if (!m_videoInput)
        return;
    const auto &device = m_videoInput->device();
    // A camera without point focus or continuous autofocus is left as it is, with no error.
    if (!device->isFocusPointOfInterestSupported()
        || !device->isFocusModeSupported(CaptureDevice::FocusMode::ContinuousAutoFocus))
        return;
    QString error;
    // A failed lock is the only case reported here, as kDeviceLocked with the reason
    // lockForConfiguration gives.
    if (!device->lockForConfiguration(&error)) {
        reportError({kCaptureErrorDomain, kDeviceLocked,
            core::localizedString(QStringLiteral("Camera unavailable")), error});
        return;
    }
    device->setFocusPointOfInterest(point);
    device->setFocusMode(CaptureDevice::FocusMode::ContinuousAutoFocus);
    device->unlockForConfiguration();
}

void CaptureManager::recorderRecordingDidBegin(capture::MovieRecorder *)
{
    if (m_delegate)
        m_delegate->captureManagerRecordingBegan(this);
}

void CaptureManager::recorderRecordingDidFinish(
    capture::MovieRecorder *, const QString &outputFile, const capture::RecordingOutcome &outcome)
{
    --m_unfinishedRecordings;
    // Each whole recording replaces the take before it; a failed one leaves that take as it was.
    const bool earlierTake = !m_assets.empty();
    if (outcome.error.isEmpty()) {
        // After a successful recording, m_assets holds just that one take.
        m_assets.clear();
        m_assets.push_back(media::Asset::fromFile(outputFile));
    }
    // A stopped device takes precedence, so its text replaces the plain failure message even when
    // the outcome has an error.
    if (outcome.stoppedDevice) {
        if (*outcome.stoppedDevice == media::MediaType::Video)
            m_cameraFailureTold = true;
        reportError(stoppedDuringRecordingError(*outcome.stoppedDevice, outcome, earlierTake));
    } else if (!outcome.error.isEmpty())
        reportError({kCaptureErrorDomain, kRecordingFailed,
            core::localizedString(QStringLiteral("Recording failed")),
            QStringLiteral("The recording could not be completed: %1.").arg(outcome.error)});
    if (m_delegate)
        m_delegate->captureManagerRecordingFinished(this);
    // A camera that stopped once the recording had all it needed is told now.
    if (m_unfinishedRecordings == 0)
        tellCameraFailure();
}

void CaptureManager::deviceConnected(const std::shared_ptr<CaptureDevice> &device)
{
    if (!m_session)
        return;
    const media::MediaType kind = device->mediaType();
    const auto inputs = m_session->inputs();
    // A second device of a kind already in the session is not opened, and the delegate is only
    // told the configuration changed.
    const bool present = std::any_of(inputs.begin(), inputs.end(),
        [&](const auto &input) { return input->device()->hasMediaType(kind); });
    if (present) {
        if (m_delegate)
            m_delegate->captureManagerDeviceConfigurationChanged(this);
        return;
    }
    // Parented to the manager. Its callback adds the input if the session allows it and tells the
    // delegate either way.
    new capture::DeviceOpening(
        kind, [device] { return device; },
        [this, kind](capture::DeviceOpenResult result) {
            if (m_session->canAddInput(result.input)) {
                m_session->addInput(result.input);
                if (kind == media::MediaType::Video)
                    m_cameraFailureTold = false;
            }
            if (m_delegate)
                m_delegate->captureManagerDeviceConfigurationChanged(this);
        },
        this);
}

void CaptureManager::deviceDisconnected(const std::shared_ptr<CaptureDevice> &device)
{
    if (!m_session)
        return;
    // Any device without audio is taken as the camera, and the input stored for that kind is
    // removed and cleared.
    auto &input = device->hasMediaType(media::MediaType::Audio) ? m_audioInput : m_videoInput;
    m_session->removeInput(input);
    input = nullptr;
    if (m_delegate)
        m_delegate->captureManagerDeviceConfigurationChanged(this);
}

std::shared_ptr<CaptureDevice> CaptureManager::cameraWithPosition(CaptureDevice::Position position)
{
    // The first camera at the position wins, and nullptr comes back when there is none.
    for (const auto &device : CaptureDevice::devicesWithMediaType(media::MediaType::Video))
        if (device->position() == position)
            return device;
    return nullptr;
}

std::shared_ptr<CaptureDevice> CaptureManager::backFacingCamera()
{
    return cameraWithPosition(CaptureDevice::Position::Back);
}

std::shared_ptr<CaptureDevice> CaptureManager::audioDevice()
{
    return CaptureDevice::defaultDeviceWithMediaType(media::MediaType::Audio);
}

QString CaptureManager::tempFileURL() const
{
    // One fixed file name in the temporary folder, used as the recorder's output and cleared by
    // startRecording.
    return QDir(core::temporaryDirectory()).filePath(QStringLiteral("output.mov"));
}

void CaptureManager::removeFile(const QString &path)
{
    // QFileInfo::exists is false for a link whose target is gone, so the symlink test lets such a
    // link be removed too.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return;
    QFile file(path);
    // The message names only the file, not its folder.
    if (!file.remove())
        reportError({kCaptureErrorDomain, kRemoveFailed,
            core::localizedString(QStringLiteral("File could not be removed")),
            QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), file.errorString())});
}

void CaptureManager::reportError(const CaptureError &error)
{
    if (m_delegate)
        m_delegate->captureManager_didFailWithError(this, error);
}

void CaptureManager::reportSaveFailure(const QString &why)
{
    // Reported with kSaveFailed, with why quoted inside the sentence.
    reportError({kCaptureErrorDomain, kSaveFailed, core::localizedString(QStringLiteral("Camera")),
        QStringLiteral("The recording could not be saved: %1.").arg(why)});
}

#include "moc_CaptureManager.cpp"
