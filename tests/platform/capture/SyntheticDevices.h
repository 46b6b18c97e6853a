#pragma once

#include "platform/capture/CaptureSession.h"

#include <QString>
#include <memory>

namespace testsupport {

// Capture devices made by FFmpeg's lavfi generators, given to the capture layer the way a
// machine without a camera or microphone is given them: through REELHUE_CAMERA and
// REELHUE_MICROPHONE. Tests run one per process, so each may set its own.

// A small moving test picture: 160 x 120 at 30 frames a second.
QString smallTestPicture();
// A 440 Hz tone at 44.1 kHz.
QString tone();
// Sets the camera and the microphone specs; an empty text reads as none.
void useDevices(const QString &camera, const QString &microphone);

// A session with the default camera and microphone added, running.
std::shared_ptr<capture::CaptureSession> runningSession();

} // namespace testsupport
