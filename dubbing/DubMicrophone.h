#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace capture {
class AudioRecorder;
class AudioRecorderDelegate;
class CaptureDeviceInput;
class DeviceOpening;
} // namespace capture

// What the dubbing screens share about recording a voice. Main thread.
namespace dubmicrophone {

// Whether the microphone may be used; when the user refused it, an alert says so.
bool allowed();

using Opened = std::function<void(std::shared_ptr<capture::CaptureDeviceInput>)>;

// Opens the microphone off the main thread. Until it answers, a busy sign covers `host` (a
// screen's view, below its navigation bar, whose buttons keep working). Then `opened` gets
// the microphone, or null after an alert said why it could not be had. Deleting the opening
// drops the answer and takes the busy sign away.
capture::DeviceOpening *openMicrophone(QWidget *host, Opened opened);

// A recorder on `path` as the dubbing screens record (AAC in MPEG-4, 44100 Hz, stereo, high
// quality, metering on) on the opened `microphone`, reporting to `delegate`, already
// recording; null, with the console line, when it cannot start. Whatever was at `path` is
// gone either way.
std::unique_ptr<capture::AudioRecorder> startRecording(const QString &path,
    capture::AudioRecorderDelegate *delegate,
    std::shared_ptr<capture::CaptureDeviceInput> microphone);

// Tells that the microphone stopped delivering during a recording, which ended there, and that
// the `seconds` recorded before the stop are `keptAs` ("the new sound"); the alert's title is
// `title`.
void tellMicrophoneStopped(const QString &title, double seconds, const QString &keptAs);

// Lets a recorder that has just reported go once its report has returned: a recorder
// reports from inside itself.
void releaseAfterReport(std::unique_ptr<capture::AudioRecorder> recorder);

// Centres `view` horizontally on the screen, keeping its y and size.
void centerOnScreen(QWidget *view);

} // namespace dubmicrophone
