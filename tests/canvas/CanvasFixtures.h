#pragma once

#include "engine/EditCmd.h"

#include <QColor>
#include <QImage>
#include <memory>

// Small pictures and stored commands for the canvas tools' tests.
namespace canvasfixture {

// A picture of one opaque colour.
inline QImage flat(const QColor &colour, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A canvas command of `subtype` with its choices; no picture yet.
inline std::shared_ptr<EditCmd> canvasCommand(
    int subtype, int ratio, int style, int background, int shape = 0)
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCanvas;
    cmd->subtype = subtype;
    cmd->ratioind = ratio;
    cmd->styleind = style;
    cmd->imageind = background;
    cmd->shapeind = shape;
    return cmd;
}

} // namespace canvasfixture
