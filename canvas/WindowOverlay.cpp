/*
 * Fits the overlay views of a window-picture tool to the current `dstimg` and scales the window's
 * cover rect into the preview.
 */
#include "canvas/WindowOverlay.h"

#include "canvas/CanvasToolFrame.h"
#include "canvas/CoverLayout.h"
#include "platform/core/QtGeometry.h"

void layoutWindowOverlay(CanvasToolFrame &tool)
{
    // Both overlay views are required; without them nothing is laid out.
    if (!tool.overimg || !tool.overimg2)
        return;
    tool.overimg2->setImage(tool.dstimg);
    tool.overimg->setGeometry(core::toQRect(tool.getrc()));
    tool.overimg2->setGeometry(tool.overimg->rect());
    ui::ImageView *picture = tool.editor() ? tool.editor()->previewImg() : nullptr;
    if (!picture || tool.dstimg.isNull())
        return;
    // Picture pixels are converted to preview points. For example, a 300-wide overlay over a
    // 600-pixel picture gives k = 0.5, so a cover rect at x 100 lands at 50.
    const float k = float(tool.overimg->width()) / float(tool.dstimg.width());
    const core::Rect cover = coverWindowRect(tool.dstrc, tool.orgsize);
    picture->setGeometry(core::toQRect(
        core::Rect(k * cover.x(), k * cover.y(), k * cover.width(), k * cover.height())));
}
