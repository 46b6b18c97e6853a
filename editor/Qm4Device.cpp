/*
 * Answers device-class queries from ui::Device::current() on each call. currentResolution buckets
 * the screen height in pixels, that is points times scale: 568 points at scale 2 give 1136 pixels,
 * class 3, which is what isRunningOniPhone5 tests for.
 */
#include "editor/Qm4Device.h"

#include "platform/ui/Device.h"

int Qm4Device::scale()
{
    return int(ui::Device::current().scale);
}

unsigned Qm4Device::currentResolution()
{
    const ui::Device &device = ui::Device::current();
    if (device.pad)
        return 5;
    const double pixelHeight = device.bounds.height * device.scale;
    if (pixelHeight <= 480)
        return 1;
    return pixelHeight <= 960 ? 2 : 3;
}

bool Qm4Device::isRunningOniPhone5()
{
    return currentResolution() == 3;
}

bool Qm4Device::isRunningOniPhone()
{
    return !ui::Device::current().pad;
}

int Qm4Device::devType()
{
    const ui::Device &device = ui::Device::current();
    if (device.pad)
        return 2;
    return device.bounds.height <= 500 ? 1 : 0;
}
