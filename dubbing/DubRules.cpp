#include "dubbing/DubRules.h"

namespace dubrules {

SoundRange limitedRange(float start, float end, int mode, float videoLength, float soundLength)
{
    if (mode == 0)
        return {start, videoLength < end - start ? start + videoLength : end};
    if (start > videoLength)
        return {videoLength, soundLength};
    if (videoLength < start + soundLength - end)
        return {start, start + soundLength - videoLength};
    return {start, end};
}

} // namespace dubrules
