/*
 * Keeps a track's timeline as a list of segments, each mapping a target range to a range of a
 * source, and edits it by cutting, shifting and appending segments. Both editing paths first call
 * splitAt so that no segment straddles an edit point. They then move every segment at or after
 * that point, and insertTimeRange sorts again by target start afterwards.
 */
#include "platform/media/MutableCompositionTrack.h"

#include <algorithm>

namespace media {

using core::MediaTime;
using core::TimeRange;

namespace {

// The sort is stable, so segments with equal starts keep their insertion order.
void sortByTarget(std::vector<TrackSegment> &segments)
{
    std::stable_sort(
        segments.begin(), segments.end(), [](const TrackSegment &x, const TrackSegment &y) {
            return x.target.start < y.target.start;
        });
}

// The part of `segment` that lies in `window` of its target timeline, or nothing.
bool clipSegment(const TrackSegment &segment, const TimeRange &window, TrackSegment *out)
{
    const TimeRange part = segment.target.intersection(window);
    if (part.duration.value <= 0)
        return false;
    *out = segment;
    out->target = part;
    // The source range is moved in step with the cut: a target of [10,20) over a source of [0,10),
    // clipped to [12,15), gives a source of [2,5).
    out->source = {segment.source.start + (part.start - segment.target.start), part.duration};
    return true;
}

} // namespace

MutableCompositionTrack::MutableCompositionTrack(int32_t trackID, MediaType type)
    : AssetTrack(trackID, type, {}, {})
{
}

void MutableCompositionTrack::splitAt(const MediaTime &time)
{
    std::vector<TrackSegment> result;
    for (const TrackSegment &segment : m_segments) {
        TrackSegment head, tail;
        // Only a time strictly inside a segment cuts it; a time on a boundary or outside leaves
        // the segment whole. Splitting [0,10) at 6 gives [0,6) and [6,10).
        if (segment.target.start < time && time < segment.target.end()
            && clipSegment(segment, TimeRange::fromStartEnd(segment.target.start, time), &head)
            && clipSegment(segment, TimeRange::fromStartEnd(time, segment.target.end()), &tail)) {
            result.push_back(head);
            result.push_back(tail);
        } else {
            result.push_back(segment);
        }
    }
    m_segments = std::move(result);
}

bool MutableCompositionTrack::insertTimeRange(
    const TimeRange &range, const AssetTrack &track, const MediaTime &at, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!range.start.isValid() || !range.duration.isValid() || !at.isValid()
        || range.duration.value <= 0 || at < MediaTime::zero())
        return fail(QStringLiteral("invalid time range or insertion time"));
    if (track.mediaType() != m_type)
        return fail(QStringLiteral("the source track holds another kind of media"));
    const TimeRange clipped = range.intersection(track.timeRange());
    if (clipped.duration.value <= 0)
        return fail(QStringLiteral("the time range lies outside the source track"));

    std::vector<TrackSegment> pieces;
    for (const TrackSegment &segment : track.segments()) {
        TrackSegment piece;
        if (!clipSegment(segment, clipped, &piece))
            continue;
        // Each piece is moved from the source timeline to the insertion point and keeps its offset
        // within the clipped range.
        piece.target.start = at + (piece.target.start - clipped.start);
        pieces.push_back(piece);
    }
    // For example, a track holding [0,10) that gets 4 s inserted at 6 becomes [0,6), the new
    // pieces at [6,10) and the old tail at [10,14). The pieces are appended after the shift, so
    // they are not moved by it.
    splitAt(at);
    for (TrackSegment &segment : m_segments)
        if (segment.target.start >= at)
            segment.target.start = segment.target.start + clipped.duration;
    m_segments.insert(m_segments.end(), pieces.begin(), pieces.end());
    sortByTarget(m_segments);

    // The first media inserted decides the track's format; the transform stays the caller's.
    if (m_format.codecName.isEmpty()) {
        const core::AffineTransform kept = m_format.preferredTransform;
        m_format = track.format();
        m_format.preferredTransform = kept;
    }
    return true;
}

void MutableCompositionTrack::removeTimeRange(const TimeRange &range)
{
    // An invalid or empty range leaves the track unchanged.
    if (!range.start.isValid() || !range.duration.isValid() || range.duration.value <= 0)
        return;
    // Both ends are split first so that every segment lies wholly inside or wholly outside the
    // range. Removing [3,5) from [0,10) leaves [0,3) and the old [5,10) moved to [3,8).
    splitAt(range.start);
    splitAt(range.end());
    std::vector<TrackSegment> kept;
    for (TrackSegment segment : m_segments) {
        if (segment.target.start >= range.start && segment.target.end() <= range.end())
            continue;
        if (segment.target.start >= range.end())
            segment.target.start = segment.target.start - range.duration;
        kept.push_back(segment);
    }
    m_segments = std::move(kept);
}

void MutableCompositionTrack::setPreferredTransform(const core::AffineTransform &transform)
{
    m_format.preferredTransform = transform;
}

} // namespace media
