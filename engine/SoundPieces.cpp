/*
 * Maps a cut video's pictures back onto its source's timeline, keeps the sound under the source's
 * pictures as ordered, non-overlapping pieces on that timeline, and turns them back into audio
 * under the video. picturesOnSource pairs each segment of the video's first video track with a
 * segment of the source's from the same file and stream, giving runs. SourceSound starts as one
 * piece of the source's own sound, lay overwrites runs with another track through layPiece, and
 * under reads the pieces back through the runs onto the video's timeline. soundUnderPictures
 * composes those pieces with the video's pictures.
 */
#include "engine/SoundPieces.h"

#include <algorithm>

using core::MediaTime;
using core::TimeRange;

namespace {

std::shared_ptr<media::AssetTrack> firstPictures(const media::Asset &asset)
{
    const auto tracks = asset.tracksWithMediaType(media::MediaType::Video);
    return tracks.empty() ? nullptr : tracks.front();
}

// The part of `piece` that lies in `window` of its timeline; empty when none does.
SoundPiece clipped(const SoundPiece &piece, const TimeRange &window)
{
    // The overlap of the piece's span with the window, with the track start moved as far as the
    // span's start moved: at 10, length 5, start 2 in window [12, 20) gives at 12, length 3, start
    // 4.
    const TimeRange part = TimeRange{piece.at, piece.length}.intersection(window);
    if (part.duration.value <= 0)
        return {nullptr, MediaTime::zero(), part.start, MediaTime::zero()};
    return {piece.track, piece.start + (part.start - piece.at), part.start, part.duration};
}

} // namespace

std::vector<PictureRun> picturesOnSource(const media::Asset &video, const media::Asset &source)
{
    std::vector<PictureRun> runs;
    const auto cut = firstPictures(video);
    const auto whole = firstPictures(source);
    if (!cut || !whole)
        return runs;
    for (const media::TrackSegment &piece : cut->segments()) {
        for (const media::TrackSegment &origin : whole->segments()) {
            // The first source segment of the same file and stream that contains the piece's
            // start: one shown at 5 s from file time 20 s, with the piece from file time 23 s,
            // gives from 8 s; a piece with no match gives no run.
            if (origin.path == piece.path && origin.streamIndex == piece.streamIndex
                && origin.source.contains(piece.source.start)) {
                runs.push_back({piece.target.start,
                    origin.target.start + (piece.source.start - origin.source.start),
                    piece.target.duration});
                break;
            }
        }
    }
    return runs;
}

SourceSound::SourceSound(const media::Asset &source, std::shared_ptr<const media::AssetTrack> own)
{
    m_pieces.push_back({std::move(own), MediaTime::zero(), MediaTime::zero(), source.duration()});
}

void SourceSound::lay(
    const std::vector<PictureRun> &runs, std::shared_ptr<const media::AssetTrack> track)
{
    // The track's own time equals the video's time, so its sound from run.at goes where the run's
    // pictures sit on the source timeline.
    for (const PictureRun &run : runs)
        layPiece({track, run.at, run.from, run.length});
}

void SourceSound::layPiece(const SoundPiece &piece)
{
    std::vector<SoundPiece> kept;
    const TimeRange before = TimeRange::fromStartEnd(MediaTime::zero(), piece.at);
    const TimeRange after{piece.at + piece.length, MediaTime{INT32_MAX, 1}};
    // Each old piece keeps only what lies before or after the new one, so one spanning it splits
    // in two: old [0, 10) under new [4, 6) leaves [0, 4) and [6, 10), the second's start moved by
    // 6.
    for (const SoundPiece &old : m_pieces) {
        for (const TimeRange &side : {before, after}) {
            const SoundPiece part = clipped(old, side);
            if (part.length.value > 0)
                kept.push_back(part);
        }
    }
    kept.push_back(piece);
    // Sorting by position keeps the pieces in timeline order.
    std::stable_sort(kept.begin(), kept.end(),
        [](const SoundPiece &x, const SoundPiece &y) { return x.at < y.at; });
    m_pieces = std::move(kept);
}

std::vector<SoundPiece> SourceSound::under(const std::vector<PictureRun> &runs) const
{
    std::vector<SoundPiece> sound;
    for (const PictureRun &run : runs) {
        for (const SoundPiece &piece : m_pieces) {
            SoundPiece part = clipped(piece, {run.from, run.length});
            // Silent parts are left out, so silence becomes a gap in the result.
            if (part.length.value <= 0 || !part.track)
                continue;
            part.at = run.at + (part.at - run.from);
            SoundPiece *last = sound.empty() ? nullptr : &sound.back();
            // Joined when the part goes on from the last one on both timelines with the same
            // track: last at 0, length 3, start 5 and a part at 3, start 8, length 3 give length
            // 6.
            if (last && last->track == part.track && last->at + last->length == part.at
                && last->start + last->length == part.start)
                last->length = last->length + part.length;
            else
                sound.push_back(part);
        }
    }
    return sound;
}

std::shared_ptr<media::MutableComposition> soundUnderPictures(
    const media::Asset &video, const std::vector<SoundPiece> &sound)
{
    auto composition = media::MutableComposition::create();
    // An audio track is added only when some piece has sound.
    if (std::any_of(sound.begin(), sound.end(), [](const SoundPiece &p) { return p.track; })) {
        auto track = composition->addMutableTrack(media::MediaType::Audio);
        for (const SoundPiece &piece : sound) {
            // A piece of which nothing lies in its track adds nothing: silence.
            if (piece.track)
                track->insertTimeRange({piece.start, piece.length}, *piece.track, piece.at);
        }
    }
    if (const auto pictures = firstPictures(video)) {
        auto track = composition->addMutableTrack(media::MediaType::Video);
        track->insertTimeRange(
            {MediaTime::zero(), pictures->timeRange().end()}, *pictures, MediaTime::zero());
        track->setPreferredTransform(pictures->preferredTransform());
    }
    return composition;
}
