/*
 * Pure range and length arithmetic for the dubbing screens.
 */
#include "dubbing/DubRules.h"

namespace dubrules {

SoundRange limitedRange(float start, float end, int mode, float videoLength, float soundLength)
{
    // Keep mode shortens the end to fit the video. For example, start 2, end 20 and video 10 give
    // {2, 12}.
    if (mode == 0)
        return {start, videoLength < end - start ? start + videoLength : end};
    if (start > videoLength)
        return {videoLength, soundLength};
    // Cut mode moves the cut's end so that at most the video's length remains. For example, a 30 s
    // sound, cut 5 to 10 and video 20 give {5, 15}, leaving 20 s.
    if (videoLength < start + soundLength - end)
        return {start, start + soundLength - videoLength};
    return {start, end};
}

double keptLength(float start, float end, int mode, double soundLength)
{
    return mode == 0 ? double(end) - start : start + soundLength - end;
}

double pictureSeconds(double seconds)
{
    // Anything under a millisecond becomes 0.1 s.
    return seconds < 0.001 ? 0.1 : seconds;
}

} // namespace dubrules
