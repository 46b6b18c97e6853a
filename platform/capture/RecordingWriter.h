#pragma once

#include "platform/capture/CaptureSample.h"
#include "platform/capture/CaptureSource.h"
#include "platform/core/AffineTransform.h"
#include "platform/media/MovieWriter.h"

#include <QString>
#include <memory>
#include <optional>

namespace capture {

// Writes the samples of one recording into a movie (H.264 and AAC), placing them by
// their capture times: pictures on the frame grid from the start (a late picture repeats the one
// before it, a second picture for the same slot is dropped), sound as one continuous run with
// silence where the microphone fell behind. Media before the start or from the stop on is left
// out, so the file lasts from start to stop. One thread.
class RecordingWriter {
public:
    struct Settings {
        QString path;
        std::optional<CaptureSource::VideoFormat> video;
        int audioRate = 0; // 0: no sound
        int audioBitRate = 128000;
        media::MovieWriter::Container container = media::MovieWriter::Container::QuickTime;
        core::AffineTransform transform; // the display matrix of the pictures
        double start = 0; // on the capture clock
    };

    // Null with `error` set when the file or an encoder cannot be set up.
    static std::unique_ptr<RecordingWriter> create(const Settings &settings, QString *error);
    ~RecordingWriter();

    // Each answers false with `error` when writing failed.
    bool addVideo(const VideoSample &sample, double stop, QString *error);
    bool addAudio(const AudioSample &sample, double stop, QString *error);
    // Fills pictures and sound up to `stop` and completes the file; fails when no picture ever
    // arrived for a movie that should have them.
    bool finish(double stop, QString *error);

    // The capture-clock time up to which media of that kind is written (the start before any).
    double writtenUntil(media::MediaType type) const;
    // Whether the movie holds what it is made for: a picture, or sound when it has no pictures.
    bool holdsMedia() const;

private:
    RecordingWriter(const Settings &settings, std::unique_ptr<media::MovieWriter> writer);
    // Writes the last picture into every slot before `slot`.
    bool fillVideoUntil(int64_t slot, QString *error);
    bool writeSilence(int64_t frames, QString *error);

    Settings m_settings;
    std::unique_ptr<media::MovieWriter> m_writer;
    std::shared_ptr<const video::PixelBuffer> m_lastPicture;
    int64_t m_nextSlot = 0;
    int64_t m_samplesWritten = 0;
};

// The display matrix of a picture of `width` x `height` recorded with a capture orientation.
// A desktop camera stands upright as the phone window does, held in portrait: 1 portrait (as
// captured), 2 portrait upside down (a half turn), 3 landscape right (a quarter turn
// anticlockwise), 4 landscape left (a quarter turn clockwise). Other values: as captured.
core::AffineTransform transformForCaptureOrientation(int orientation, int width, int height);

} // namespace capture
