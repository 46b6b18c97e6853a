#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/MediaTime.h"
#include "platform/video/PixelBuffer.h"

#include <QString>
#include <memory>
#include <optional>

namespace media {

// Encodes pictures (H.264 through libx264) and sound (AAC) into an MPEG-4, QuickTime or M4A
// file. The pictures and the sound may be written from two threads at once, one each; finish()
// comes after both. The file is complete only after finish().
class MovieWriter {
public:
    struct VideoSettings {
        int width = 0; // encoded size, even
        int height = 0;
        int contentWidth = 0; // the picture's size inside it; the rest repeats its edges
        int contentHeight = 0;
        core::MediaTime frameDuration{1, 30};
        int crf = 23;
        QString preset = QStringLiteral("medium");
        core::AffineTransform transform; // written as the track's display matrix
    };
    struct AudioSettings {
        int sampleRate = 44100;
        int bitRate = 128000;
    };
    enum class Container { Mpeg4, QuickTime, M4A };

    ~MovieWriter();
    // Null with `error` set when the file or an encoder cannot be set up.
    static std::unique_ptr<MovieWriter> create(const QString &path, Container container,
        bool fastStart, const std::optional<VideoSettings> &video,
        const std::optional<AudioSettings> &audio, QString *error);

    // The next picture, shown for one frame duration.
    bool writeVideo(const video::PixelBuffer &buffer, QString *error);
    // The next `frames` interleaved stereo float frames.
    bool writeAudio(const float *samples, int frames, QString *error);
    // Drains the encoders and completes the file (with the index moved to the front when asked).
    bool finish(QString *error);

private:
    struct Private;
    MovieWriter();
    std::unique_ptr<Private> d;
};

} // namespace media
