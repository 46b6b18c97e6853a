/*
 * Resizes a layer to the render size and picks up a canvas or logo command's picture.
 */
#include "engine/LayerBase.h"

void LayerBase::updateForSize_s2_s3(core::Size, core::Size, core::Size render)
{
    bounds = {0, 0, render.width, render.height};
    if (cmd && (cmd->cmdtype == EditCmd::kCanvas || cmd->cmdtype == EditCmd::kLogo)) {
        iml = cmd->watermark;
        contents = iml;
    }
}
