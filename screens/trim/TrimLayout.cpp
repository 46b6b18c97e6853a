/*
 * Works out the trim screen's frames from the screen width, device type and resolution class;
 * every frame below the player hangs off one y, the filmstrip's top.
 */
#include "screens/trim/TrimLayout.h"

#include "editor/Qm4Device.h"
#include "platform/ui/Device.h"

namespace {

constexpr double kPlayButtonSide = 44;

} // namespace

TrimLayout TrimLayout::forScreen(double w, int devType, unsigned resolution)
{
    TrimLayout l;
    // y is 848 on a pad, 310 for devType 1 and 400 otherwise; with y = 310 the here buttons sit at
    // 270 and the time labels at 400, under the 84-high filmstrip.
    const double y = devType == 2 ? 848 : devType == 1 ? 310 : 400;
    l.filmstripTop = y;
    l.vview = {0, 44, w, resolution == 2 ? w - 110 : w - 20};
    l.sc = {0, 0, w, 44};
    l.rub = {0, y, w, 84};
    l.btnl = {20, y - 40, 90, 30};
    l.btnr = {w - 110, y - 40, 90, 30};
    l.textk = {w / 2 - 40, y - 60, 80, 30};
    l.textl = {20, y + 90, 80, 30};
    l.textc = {w / 2 - 40, y + 90, 80, 30};
    l.textr = {w - 100, y + 90, 80, 30};
    l.imagel = {10, y + 90, 10, 30};
    l.imager = {w - 20, y + 90, 10, 30};
    l.imagec = {w / 2 - 50, y - 25, 100, 110};
    // Top left, where neither the buttons under the player nor its time label reach.
    l.playButton = {l.vview.x() + 4, l.vview.y() + 4, kPlayButtonSide, kPlayButtonSide};
    l.seg = {70, 25};
    return l;
}

TrimLayout TrimLayout::current()
{
    return forScreen(
        ui::Device::current().bounds.width, Qm4Device::devType(), Qm4Device::currentResolution());
}
