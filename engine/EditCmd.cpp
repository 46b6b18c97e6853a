#include "engine/EditCmd.h"

namespace {

// Truncates toward zero and then drops the lowest bit the same way, so -55.5 gives -54.
int evenTowardZero(double value)
{
    const int whole = static_cast<int>(value);
    return whole / 2 * 2;
}

} // namespace

core::Size EditCmd::updateSize(core::Size size) const
{
    if (cmdtype != kCanvas)
        return size;
    return {double(watermark.width()), double(watermark.height())};
}

core::Rect EditCmd::updateRect(core::Size size) const
{
    if (cmdtype != kCanvas)
        return waterrect;

    core::Rect box = waterrect;
    if (box.width() == 0 || box.height() == 0)
        box = core::Rect(0, 0, watermark.width(), watermark.height());
    // A missing or empty canvas picture leaves no box to cover: the picture keeps its own size.
    if (box.width() == 0 || box.height() == 0)
        box = core::Rect(0, 0, size.width, size.height);
    // A picture without an aspect ratio cannot cover anything; it is placed as the box itself.
    if (size.width == 0 || size.height == 0)
        return box;

    double w;
    double h;
    if (size.width / size.height <= box.width() / box.height()) {
        w = box.width();
        h = size.height * box.width() / size.width;
    } else {
        h = box.height();
        w = size.width * box.height() / size.height;
    }
    const float wf = float(w);
    const float hf = float(h);
    const int x = evenTowardZero(box.x() + box.width() / 2 - double(wf) / 2);
    const int y = evenTowardZero(box.y() + box.height() / 2 - double(hf) / 2);
    return core::Rect(x, y, wf + 2.0f, hf + 2.0f);
}
