#pragma once

#include "platform/capture/CaptureSample.h"
#include "platform/capture/CaptureSession.h"
#include "platform/media/MovieWriter.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace capture {

class MovieRecorder;

// How a recording ended.
struct RecordingOutcome {
    // Empty when the movie is complete at the output file; otherwise nothing of this recording
    // is left there.
    QString error;
    // The kind of device that stopped delivering during the recording, which ended it there:
    // what came before the stop is the movie, or, when that holds no pictures (no sound for a
    // sound-only recording), the recording failed.
    std::optional<media::MediaType> stoppedDevice;
    // How long the finished movie lasts.
    double seconds = 0;
};

// What a movie recorder reports, on the main thread.
class MovieRecorderDelegate {
public:
    virtual ~MovieRecorderDelegate() = default;
    virtual void recorderRecordingDidBegin(MovieRecorder *recorder) = 0;
    virtual void recorderRecordingDidFinish(
        MovieRecorder *recorder, const QString &outputFile, const RecordingOutcome &outcome)
        = 0;
};

// Records a capture session's camera and microphone to one movie file (H.264 and AAC; a
// QuickTime movie unless another container is asked for), recording after recording. A recording is
// written to a hidden file beside the output and renamed to the output's name only once it is
// complete, so the output is either a whole movie or absent. A device that stops delivering ends
// the recording where its media ends; what came before is kept. Encoding runs on a thread of its
// own; recordings are finished in the order they were made. Control it from the main thread.
class MovieRecorder final : public CaptureOutput,
                            public std::enable_shared_from_this<MovieRecorder> {
public:
    static std::shared_ptr<MovieRecorder> create(std::shared_ptr<CaptureSession> session,
        const QString &outputFile,
        media::MovieWriter::Container container = media::MovieWriter::Container::QuickTime,
        int audioBitRate = 128000);
    ~MovieRecorder() override;

    // Not owned; cleared by the delegate before it goes away.
    void setDelegate(MovieRecorderDelegate *delegate) { m_delegate = delegate; }

    // Whether recordings get pictures and sound: the session has a camera, a microphone.
    bool recordsVideo() const;
    bool recordsAudio() const;
    // From the start of a recording until it is stopped or fails.
    bool isRecording() const;
    QString outputFileURL() const { return m_outputFile; }

    // Starts a recording now; `orientation` (1 to 4, as RecordingWriter.h lists them) is kept as
    // the movie's display matrix. Ignored while recording.
    void startRecordingWithOrientation(int orientation);
    // Ends the recording now; the finished report follows once the file is complete.
    void stopRecording();

    void captureVideo(const VideoSample &sample) override;
    void captureAudio(const AudioSample &sample) override;
    void captureInputEnded(media::MediaType type, const QString &error) override;

private:
    struct Recording;
    struct Item;
    MovieRecorder(std::shared_ptr<CaptureSession> session, QString outputFile,
        media::MovieWriter::Container container, int audioBitRate);
    void enqueue(Item item);
    void work();
    // Writes one recording.
    RecordingOutcome record(Recording &recording);
    void report(std::function<void(MovieRecorder &, MovieRecorderDelegate &)> call);

    std::shared_ptr<CaptureSession> m_session;
    QString m_outputFile;
    media::MovieWriter::Container m_container;
    int m_audioBitRate;
    MovieRecorderDelegate *m_delegate = nullptr;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Recording>> m_recordings; // not yet finished, oldest first
    std::shared_ptr<Recording> m_current; // the one samples go to
    bool m_quit = false;
    std::thread m_worker;
};

} // namespace capture
