/*
 * Runs the map-colour tool: two colour buttons, one for each end of the gradient, open the colour
 * picker. nowbtn records which button opened it, and setSelectedColor uses that to update the
 * button, the stored colour and the record's matching map colour.
 */
#include "tools/VideoMapTool.h"

#include "platform/core/StringTable.h"
#include "shared/ToolControls.h"
#include "tools/ColorButton.h"
#include "tools/JWColorPickerViewController2.h"

namespace {

// Alpha is forced to 1, and components drops it, so the record holds only red, green and blue.
QColor opaque(const colorbase &c)
{
    return QColor::fromRgbF(c.r, c.g, c.b, 1);
}

colorbase components(const QColor &color)
{
    return {float(color.redF()), float(color.greenF()), float(color.blueF())};
}

} // namespace

QString VideoMapTool::toolname() const
{
    return core::localizedString(QStringLiteral("Map Color"));
}

void VideoMapTool::applyDefaults(ColorParam &copy) const
{
    // An existing map keeps its colours; a new one starts with the first colour red and the second
    // black.
    if (copy.bmap != 0)
        return;
    copy.bmap = 1;
    copy.map1 = {1, 0, 0};
    copy.map2 = {0, 0, 0};
}

ColorButton *VideoMapTool::makeButton(const QRect &frame, const QColor &color, int tag)
{
    auto *button = new ColorButton(frame, color, tag, panel1);
    // Both buttons share this handler; the button passes itself, so its tag picks the colour.
    connect(button, &ui::Button::clicked, this, [this, button] { oncolor1(button); });
    return button;
}

void VideoMapTool::setup()
{
    makePanel();
    makeSegments({QStringLiteral("Gradient")});
    const ColorParam copy = workingRecord();
    color1 = opaque(copy.map1);
    color2 = opaque(copy.map2);
    // Each button centred in its half of the panel.
    const int half = screenSize().width() / 2;
    // On a 400-wide screen half is 200 and f is 60, so the 80-wide buttons sit at x 60 and 260.
    const int f = (half - 80) / 2;
    btn1 = makeButton(QRect(f, 50, 80, 40), color1, 0);
    btn2 = makeButton(QRect(half + f, 50, 80, 40), color2, 1);
    makeParam(copy);
    slideIn();
}

void VideoMapTool::oncolor1(ColorButton *button)
{
    // With a null button this falls back to the first colour.
    nowbtn = button ? viewTag(button) : 0;
    if (editor())
        JWColorPickerViewController2::presentOver(editor(), nowbtn != 0 ? color2 : color1, this);
}

void VideoMapTool::setSelectedColor(const QColor &color)
{
    // A nowbtn other than 0 or 1 changes nothing.
    if (nowbtn == 0) {
        if (btn1)
            btn1->setBackgroundColor(color);
        color1 = color;
        if (param)
            param->adjustMap1(components(color));
    } else if (nowbtn == 1) {
        if (btn2)
            btn2->setBackgroundColor(color);
        color2 = color;
        if (param)
            param->adjustMap2(components(color));
    }
}

#include "moc_VideoMapTool.cpp"
