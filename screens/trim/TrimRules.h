#pragma once

#include <QString>
#include <utility>

// The trim screen's rules that need no window: the range it opens with, the range it reports,
// and what its labels read. Times in seconds.
namespace trimrules {

// The range a screen opens with on a clip `length` seconds long, given the presets `st` and
// `et` (0 for none): a preset start outside the clip becomes 0, a preset end beyond it the
// clip's end; without presets the middle three fifths.
std::pair<float, float> initialRange(float st, float et, float length);

// The range Apply reports: one shorter than 0.1 s is widened to 0.1 s, backwards from the end
// when the start lies after 0.1 s, otherwise forwards from the start.
std::pair<float, float> reportedRange(float st, float et);

// The length of what is left: the range in keep mode (0), the rest of a clip `duration` long
// in cut mode (1).
float resultLength(float st, float et, float duration, int mode);

// "mm:ss.t" for a time: whole hours are dropped, tenths truncated (3725.5 reads "02:05.5").
QString timeText(float t);
// "< 36.0 s >" for a result length.
QString lengthText(float length);

} // namespace trimrules
