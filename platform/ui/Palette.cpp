/*
 * Turns the palette's hue in degrees, saturation and brightness into QColors. hsb divides the hue
 * by 360 because QColor::fromHsvF takes hue from 0 to 1. Example: 204 degrees becomes about 0.567.
 */
#include "platform/ui/Palette.h"

namespace ui::palette {

namespace {

QColor hsb(double hueDegrees, double saturation, double brightness)
{
    return QColor::fromHsvF(float(hueDegrees / 360.0), float(saturation), float(brightness));
}

} // namespace

QColor skyBlue()
{
    return hsb(204, 0.76, 0.86);
}

QColor pink()
{
    return hsb(324, 0.49, 0.96);
}

QColor darkGreen()
{
    return hsb(145, 0.78, 0.68);
}

QColor darkRed()
{
    return hsb(6, 0.78, 0.75);
}

QColor grey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white));
}

QColor overPicture()
{
    return QColor::fromRgbF(0, 0, 0, 0.6f);
}

} // namespace ui::palette
