/*
 * Lists the image views placed directly in a strip's content view, and checks that their x
 * positions match the strip's N slot positions one for one.
 */
#include "tests/editor/StripThumbnails.h"

#include "editor/ScrubberGeometry.h"
#include "editor/VScrubber.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

std::vector<ui::ImageView *> thumbnails(const VScrubber &strip)
{
    const auto found
        = strip.contentView()->findChildren<ui::ImageView *>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

bool fillsEverySlotOnce(const VScrubber &strip)
{
    std::vector<int> shown;
    for (const ui::ImageView *view : thumbnails(strip))
        shown.push_back(view->x());
    // Sorting lets views placed in any order match; a missing, extra or doubled view makes the two
    // vectors differ in size or values.
    std::sort(shown.begin(), shown.end());
    std::vector<int> slotXs;
    for (int k = 0; k < strip.N; ++k)
        slotXs.push_back(
            qRound(scrubber::slotFrame(k, strip.H, ui::Device::current().bounds.width).x()));
    return shown == slotXs;
}
