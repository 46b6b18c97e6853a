/*
 * Points the capture layer at FFmpeg lavfi inputs by writing specs into REELHUE_CAMERA and
 * REELHUE_MICROPHONE, and builds a running session from whatever default devices those give.
 */
#include "tests/platform/capture/SyntheticDevices.h"

#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureDeviceInput.h"
#include "tests/ScopedEnvironment.h"

namespace testsupport {

QString smallTestPicture()
{
    return QStringLiteral("lavfi:testsrc2=size=160x120:rate=30");
}

QString tone()
{
    return QStringLiteral("lavfi:sine=frequency=440:sample_rate=44100");
}

void useDevices(const QString &camera, const QString &microphone)
{
    testenv::replace("REELHUE_CAMERA", camera.toUtf8());
    testenv::replace("REELHUE_MICROPHONE", microphone.toUtf8());
}

std::shared_ptr<capture::CaptureSession> runningSession()
{
    auto session = capture::CaptureSession::create();
    for (auto type : {media::MediaType::Video, media::MediaType::Audio}) {
        auto input = capture::CaptureDeviceInput::deviceInputWithDevice(
            capture::CaptureDevice::defaultDeviceWithMediaType(type));
        // An input the session refuses is skipped rather than added, so the session may start with
        // one input or none.
        if (session->canAddInput(input))
            session->addInput(input);
    }
    session->startRunning();
    return session;
}

} // namespace testsupport
