#pragma once

// The dubbing screen's arithmetic, apart from any screen. Main thread or any.
namespace dubrules {

// A range of a chosen sound, seconds.
struct SoundRange {
    float start = 0;
    float end = 0;
    bool operator==(const SoundRange &) const = default;
};

// The range [start, end] the trim screen reported for a sound `soundLength` seconds long,
// limited so that what is kept (mode 0) or what is left after cutting it out (mode 1) is no
// longer than the video, `videoLength` seconds. A cut starting after the video's length cuts
// from there to the end of the sound, so the first `videoLength` seconds remain.
SoundRange limitedRange(float start, float end, int mode, float videoLength, float soundLength);

} // namespace dubrules
