#include "engine/ProcessPictureSync.h"

#include <chrono>

void processPictureSync(const std::shared_ptr<gpu::StillPicture> &source)
{
    // Waits on the kit's completion rather than polling, so it returns as soon as the run ends.
    if (source)
        source->processImageSync(std::chrono::seconds(10));
}
