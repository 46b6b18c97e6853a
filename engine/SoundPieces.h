#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/Asset.h"
#include "platform/media/MutableComposition.h"

#include <memory>
#include <vector>

// The sound of a video cut from a source, worked out on the source's timeline so that it stays
// with the source's pictures through any trim. Main thread.

// A run of a video's pictures: `length` from `at` on the video's timeline shows the source's
// pictures from `from` on the source's timeline.
struct PictureRun {
    core::MediaTime at, from, length;
};

// The runs of `video`'s pictures on the timeline of `source`, the asset it was cut from (their
// first video tracks), in the video's order.
std::vector<PictureRun> picturesOnSource(const media::Asset &video, const media::Asset &source);

// `length` from `at` on a timeline is the sound of `track` from `start` on the track's own
// timeline; without a track, silence.
struct SoundPiece {
    std::shared_ptr<const media::AssetTrack> track;
    core::MediaTime start, at, length;
};

// The sound under a source's pictures: the source's own sound at first, other sounds laid over
// runs of it afterwards.
class SourceSound {
public:
    SourceSound(const media::Asset &source, std::shared_ptr<const media::AssetTrack> own);

    // Lays `track`, from its start, under `runs` as the video they make up shows them one
    // after another; silence where it ends before they do.
    void lay(const std::vector<PictureRun> &runs, std::shared_ptr<const media::AssetTrack> track);
    // The sound of the video `runs` make up, on its timeline, in order; pieces that go on
    // where the one before stops are one piece.
    std::vector<SoundPiece> under(const std::vector<PictureRun> &runs) const;

private:
    void layPiece(const SoundPiece &piece);

    std::vector<SoundPiece> m_pieces; // on the source's timeline, in order, none overlapping
};

// `video`'s pictures (its first video track) over `sound`, pieces on the video's timeline in
// order; a track's piece reaching past the track's end stops there.
std::shared_ptr<media::MutableComposition> soundUnderPictures(
    const media::Asset &video, const std::vector<SoundPiece> &sound);
