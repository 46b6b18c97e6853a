#pragma once

// The dubbing screens' arithmetic, apart from any screen. Main thread or any.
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

// How long the piece of a sound `soundLength` seconds long is that keeping (mode 0) or cutting
// out (mode 1) the range [start, end] leaves, in seconds; nothing limits it.
double keptLength(float start, float end, int mode, double soundLength);

// How long a photo shows over a sound of `seconds`: a sound too short to time (under a
// millisecond) shows it for a tenth of a second.
double pictureSeconds(double seconds);

} // namespace dubrules
