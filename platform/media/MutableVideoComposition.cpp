/*
 * Finds the first non-null instruction, in list order, whose range holds a given time, so where
 * ranges overlap the earlier instruction wins.
 */
#include "platform/media/MutableVideoComposition.h"

namespace media {

std::shared_ptr<VideoCompositionInstruction> MutableVideoComposition::instructionAt(
    const core::MediaTime &time) const
{
    for (const auto &instruction : instructions)
        if (instruction && instruction->timeRange.contains(time))
            return instruction;
    return nullptr;
}

} // namespace media
