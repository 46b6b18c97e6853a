/*
 * Builds a one-filter group whose lookup filter takes the group's input and, at the table
 * location, a still picture of the lookup table.
 */
#include "engine/LookupImageFilter.h"

#include "engine/EngineLog.h"
#include "engine/ProcessPictureSync.h"

#include "platform/gpu/filters/LookupFilter.h"

std::shared_ptr<LookupImageFilter> LookupImageFilter::initWithImage(const QImage &image)
{
    auto group = std::make_shared<LookupImageFilter>();
    group->lookupImageSource = gpu::StillPicture::create(image);
    if (!group->lookupImageSource) {
        qCWarning(lcEngine).noquote()
            << QStringLiteral("lookup table picture missing: no lookup stage");
        return nullptr;
    }
    auto lookup = gpu::LookupFilter::create();
    group->addFilter(lookup);
    group->lookupImageSource->addTarget(lookup, gpu::LookupFilter::kTableLocation);
    // The table picture is processed once, synchronously, so the filter already holds the table
    // when it is told to render every frame with the table it holds.
    processPictureSync(group->lookupImageSource);
    lookup->setRendersWithHeldTable(true);
    group->setInitialFilters({lookup});
    group->setTerminalFilter(lookup);
    return group;
}
