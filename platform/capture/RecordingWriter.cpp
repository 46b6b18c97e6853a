/*
 * Turns live capture samples into a constant-rate movie through media::MovieWriter. Pictures go
 * into fixed frame slots counted from the start, and the last picture is repeated to fill any
 * slots that were missed. Sound is placed by its timestamp: gaps are filled with silence and
 * overlapping sound is trimmed. Callers pass the current stop time with every sample, then call
 * finish with the final stop, which pads both streams out to it. writtenUntil and holdsMedia
 * report how far writing has got.
 */
#include "platform/capture/RecordingWriter.h"

#include "platform/media/MovieWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace capture {

namespace {

// A movie recorded live must keep up with the camera, so it trades some compression for speed.
constexpr int kRecordingCrf = 20;
const QString kRecordingPreset = QStringLiteral("veryfast");
// Sound that arrives later than this after the sound before it leaves a gap of silence; smaller
// differences are the jitter of the device's clock.
constexpr double kAudioGapSeconds = 0.05;

// Rounds up to an even number, so 641 becomes 642 and 640 stays 640. The coded size is even, while
// contentWidth and contentHeight keep the camera's own size.
int even(int value)
{
    return (value + 1) / 2 * 2;
}

} // namespace

core::AffineTransform transformForCaptureOrientation(int orientation, int width, int height)
{
    // Orientation 2 is a half turn shifted back by the frame's size. Orientations 3 and 4 swap the
    // axes and shift by the width or the height. Any other value, including 1, gives the identity.
    switch (orientation) {
    case 2:
        return {-1, 0, 0, -1, static_cast<double>(width), static_cast<double>(height)};
    case 3:
        return {0, -1, 1, 0, 0, static_cast<double>(width)};
    case 4:
        return {0, 1, -1, 0, static_cast<double>(height), 0};
    default:
        return core::AffineTransform::identity();
    }
}

std::unique_ptr<RecordingWriter> RecordingWriter::create(const Settings &settings, QString *error)
{
    std::optional<media::MovieWriter::VideoSettings> video;
    if (settings.video) {
        video = media::MovieWriter::VideoSettings{};
        video->width = even(settings.video->width);
        video->height = even(settings.video->height);
        video->contentWidth = settings.video->width;
        video->contentHeight = settings.video->height;
        video->frameDuration = settings.video->frameDuration;
        video->crf = kRecordingCrf;
        video->preset = kRecordingPreset;
        video->transform = settings.transform;
    }
    std::optional<media::MovieWriter::AudioSettings> audio;
    if (settings.audioRate > 0)
        audio = media::MovieWriter::AudioSettings{settings.audioRate, settings.audioBitRate};
    if (!video && !audio) {
        *error = QStringLiteral("there is neither a camera nor a microphone to record");
        return nullptr;
    }
    auto writer
        = media::MovieWriter::create(settings.path, settings.container, false, video, audio, error);
    if (!writer)
        return nullptr;
    return std::unique_ptr<RecordingWriter>(new RecordingWriter(settings, std::move(writer)));
}

RecordingWriter::RecordingWriter(
    const Settings &settings, std::unique_ptr<media::MovieWriter> writer)
    : m_settings(settings)
    , m_writer(std::move(writer))
{
}

RecordingWriter::~RecordingWriter() = default;

bool RecordingWriter::fillVideoUntil(int64_t slot, QString *error)
{
    // Repeats the last picture into every slot before `slot`. With no picture yet, it writes
    // nothing and leaves m_nextSlot unchanged.
    for (; m_nextSlot < slot && m_lastPicture; ++m_nextSlot)
        if (!m_writer->writeVideo(*m_lastPicture, error))
            return false;
    return true;
}

bool RecordingWriter::addVideo(const VideoSample &sample, double stop, QString *error)
{
    // Pictures from before the start, or at or after the stop, are dropped without an error.
    if (!m_settings.video || sample.time < m_settings.start || sample.time >= stop)
        return true;
    const double frame = m_settings.video->frameDuration.seconds();
    // For example, with start 10.0, frames of 1/30 s and a picture at 10.1, the slot is round(3.0)
    // = 3. If m_nextSlot is 1, slots 1 and 2 get the previous picture, this picture fills slot 3,
    // and m_nextSlot becomes 4.
    const auto slot = static_cast<int64_t>(std::llround((sample.time - m_settings.start) / frame));
    // A second picture that rounds into a slot already written is dropped.
    if (slot < m_nextSlot)
        return true;
    // The first picture also stands in for the slots before it.
    if (!m_lastPicture)
        m_lastPicture = sample.buffer;
    if (!fillVideoUntil(slot, error))
        return false;
    m_lastPicture = sample.buffer;
    ++m_nextSlot;
    return m_writer->writeVideo(*sample.buffer, error);
}

bool RecordingWriter::writeSilence(int64_t frames, QString *error)
{
    // Each frame holds two interleaved floats, as the skip * 2 in addAudio shows. So a chunk of
    // 4096 frames takes 8192 zeros.
    const std::vector<float> silence(4096 * 2, 0.0f);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, 4096));
        if (!m_writer->writeAudio(silence.data(), n, error))
            return false;
        m_samplesWritten += n;
        frames -= n;
    }
    return true;
}

bool RecordingWriter::addAudio(const AudioSample &sample, double stop, QString *error)
{
    // Sound at any rate other than the recording's is ignored, not resampled.
    if (m_settings.audioRate <= 0 || sample.sampleRate != m_settings.audioRate)
        return true;
    const double rate = m_settings.audioRate;
    // Until the recording is stopped its end is open (an infinite stop, which llround cannot
    // take): every sound that comes is kept.
    const int64_t total = std::isfinite(stop)
        ? static_cast<int64_t>(std::llround((stop - m_settings.start) * rate))
        : std::numeric_limits<int64_t>::max();
    // At 48000 Hz the tolerance is 2400 frames.
    const auto tolerance = static_cast<int64_t>(kAudioGapSeconds * rate);
    // Where the run belongs in the recording, in sample frames.
    const auto first = static_cast<int64_t>(std::llround((sample.time - m_settings.start) * rate));
    int64_t skip = 0;
    // For example, at 48000 Hz with 48000 frames written, a run at 0.99 s (frame 47520) follows
    // straight on. A run at 0.9 s (frame 43200) has its first 4800 frames skipped. A run at 1.1 s
    // (frame 52800) is preceded by 4800 frames of silence.
    if (first < 0 || first < m_samplesWritten - tolerance)
        skip = m_samplesWritten - first; // before the start, or already covered
    else if (first > m_samplesWritten + tolerance
        && !writeSilence(std::min(first, total) - m_samplesWritten, error))
        return false;
    skip = std::clamp<int64_t>(skip, 0, sample.frameCount());
    // Sound past the stop is cut off. Once total is reached, or when the whole run is already
    // covered, count is zero or less and the run is dropped.
    const int64_t count = std::min<int64_t>(sample.frameCount() - skip, total - m_samplesWritten);
    if (count <= 0)
        return true;
    if (!m_writer->writeAudio(sample.samples.data() + skip * 2, static_cast<int>(count), error))
        return false;
    m_samplesWritten += count;
    return true;
}

bool RecordingWriter::finish(double stop, QString *error)
{
    if (m_settings.video) {
        // A recording with pictures fails if no picture ever arrived.
        if (!m_lastPicture) {
            *error = QStringLiteral("the camera delivered no pictures");
            return false;
        }
        const double frame = m_settings.video->frameDuration.seconds();
        // At least one slot is always written. For example, 2.0 s of 1/30 s frames gives 60 slots,
        // and the last picture fills those that are still empty.
        const auto slotCount = std::max<int64_t>(
            1, static_cast<int64_t>(std::llround((stop - m_settings.start) / frame)));
        if (!fillVideoUntil(slotCount, error))
            return false;
    }
    if (m_settings.audioRate > 0) {
        const auto total
            = static_cast<int64_t>(std::llround((stop - m_settings.start) * m_settings.audioRate));
        // Pads the sound with silence out to the stop, so both streams end together.
        if (total > m_samplesWritten && !writeSilence(total - m_samplesWritten, error))
            return false;
    }
    return m_writer->finish(error);
}

double RecordingWriter::writtenUntil(media::MediaType type) const
{
    // Gives the end of what is written, in capture-clock seconds. For example, start 10 plus 45
    // slots of 1/30 s gives 11.5. A stream that is not recorded reports the start.
    if (type == media::MediaType::Video)
        return m_settings.video
            ? m_settings.start + double(m_nextSlot) * m_settings.video->frameDuration.seconds()
            : m_settings.start;
    return m_settings.audioRate > 0
        ? m_settings.start + double(m_samplesWritten) / m_settings.audioRate
        : m_settings.start;
}

bool RecordingWriter::holdsMedia() const
{
    // With a camera, only whether a picture arrived counts; sound alone does not.
    return m_settings.video ? m_lastPicture != nullptr : m_samplesWritten > 0;
}

} // namespace capture
