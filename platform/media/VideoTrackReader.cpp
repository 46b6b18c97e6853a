#include "platform/media/VideoTrackReader.h"

#include "platform/media/TrackDecoder.h"

namespace media {

using core::MediaTime;

namespace {

// Decoding forward beats seeking for jumps up to this long.
const MediaTime kForwardDecodeLimit{3, 1};

} // namespace

struct VideoTrackReader::Decoded {
    ffmpeg::FramePtr frame;
    MediaTime time; // in the stream's own time
    std::shared_ptr<video::PixelBuffer> buffer; // made on first use
};

VideoTrackReader::VideoTrackReader(const AssetTrack &track)
    : m_segments(track.segments())
{
}

VideoTrackReader::~VideoTrackReader() = default;

bool VideoTrackReader::prepareSegment(size_t index, const MediaTime &sourceTime)
{
    const TrackSegment &segment = m_segments[index];
    if (!m_decoder || m_decoder->path() != segment.path
        || m_decoder->streamIndex() != segment.streamIndex) {
        m_decoder = TrackDecoder::open(segment.path, segment.streamIndex, &m_error);
        if (!m_decoder)
            return false;
    }
    const bool sameRun = index == m_segment && m_current && !(sourceTime < m_current->time)
        && sourceTime - m_current->time < kForwardDecodeLimit;
    if (sameRun)
        return true;
    // A segment that follows on in the same stream keeps decoding without a seek.
    const bool continues = m_current && m_segment != SIZE_MAX
        && m_segments[m_segment].path == segment.path
        && m_segments[m_segment].streamIndex == segment.streamIndex
        && !(sourceTime < m_current->time) && sourceTime - m_current->time < kForwardDecodeLimit;
    m_segment = index;
    if (continues)
        return true;
    m_current.reset();
    m_next.reset();
    m_ended = false;
    return m_decoder->seek(sourceTime);
}

std::shared_ptr<video::PixelBuffer> VideoTrackReader::frameAt(
    const MediaTime &time, MediaTime *actualTime)
{
    size_t index = SIZE_MAX;
    for (size_t i = 0; i < m_segments.size(); ++i)
        if (m_segments[i].target.contains(time)) {
            index = i;
            break;
        }
    if (index == SIZE_MAX)
        return nullptr;
    const TrackSegment &segment = m_segments[index];
    const MediaTime sourceTime = segment.source.start + (time - segment.target.start);
    m_error.clear();
    if (!prepareSegment(index, sourceTime)) {
        if (m_error.isEmpty() && m_decoder)
            m_error = m_decoder->error();
        return nullptr;
    }

    auto decodeOne = [this]() -> std::unique_ptr<Decoded> {
        if (m_ended)
            return nullptr;
        ffmpeg::FramePtr frame = m_decoder->nextFrame();
        if (!frame) {
            m_ended = true;
            return nullptr;
        }
        auto decoded = std::make_unique<Decoded>();
        decoded->time = m_decoder->timeOf(frame.get());
        decoded->frame = std::move(frame);
        return decoded;
    };
    if (!m_next)
        m_next = decodeOne();
    while (m_next && (!m_next->time.isValid() || m_next->time <= sourceTime)) {
        m_current = std::move(m_next);
        m_next = decodeOne();
    }
    // Asked for a time before the stream's first frame: show that first frame.
    if (!m_current && m_next) {
        m_current = std::move(m_next);
        m_next = decodeOne();
    }
    // After a read or decode error only the frames before it are known: a later time may
    // belong to a frame that was lost, so it gets the error rather than an older picture.
    if (!m_decoder->error().isEmpty()
        && (!m_current || !m_decoder->goodUntil().isValid()
            || !(sourceTime < m_decoder->goodUntil()))) {
        m_error = m_decoder->error();
        return nullptr;
    }
    if (!m_current)
        return nullptr;
    if (!m_current->buffer) {
        const AVFrame *frame = m_current->frame.get();
        if (!m_pool || m_pool->width() != frame->width || m_pool->height() != frame->height)
            m_pool = video::PixelBufferPool::create(frame->width, frame->height);
        m_current->buffer = m_converter.toPixelBuffer(frame, m_pool.get());
        if (!m_current->buffer)
            m_error = QStringLiteral("cannot convert a decoded frame");
    }
    if (actualTime && m_current->time.isValid())
        *actualTime = segment.target.start + (m_current->time - segment.source.start);
    return m_current->buffer;
}

} // namespace media
