/*
 * Runs a still through the colour filters made from a record by chaining a still source into the
 * filters in list order, processing synchronously and reading the last filter's framebuffer back.
 */
#include "engine/StillWithColors.h"

#include "engine/ColorVideoParam.h"
#include "engine/EngineLog.h"

#include <chrono>

QImage stillWithColors(const QImage &still, const ColorParam &record)
{
    const FilterList filters = ColorVideoParam::createArrayWithParam(&record);
    if (still.isNull() || filters.empty())
        return still;
    const std::shared_ptr<gpu::StillPicture> source = gpu::StillPicture::create(still);
    if (!source)
        return still;
    source->addTarget(filters.front());
    for (size_t i = 0; i + 1 < filters.size(); ++i)
        filters[i]->addTarget(filters[i + 1]);
    // Waits at most 10 seconds before giving the still back unchanged.
    if (!source->processImageSync(std::chrono::seconds(10))) {
        qCWarning(lcEngine) << "the still's colour filters did not finish: shown without them";
        return still;
    }
    const QImage coloured = filters.back()->imageFromCurrentFramebuffer();
    return coloured.isNull() ? still : coloured;
}
