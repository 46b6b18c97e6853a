/*
 * Runs the vignette tool: the base tool builds the "Start" and "End" slider pages, and makePage
 * adds the colour page. Both slider reports go through changeSlide_tag, which clamps the dragged
 * value and moves the other slider, and the record with it, so that start stays below end. The
 * colour button opens the picker, and setSelectedColor updates the button, color1 and the record's
 * vignette colour.
 */
#include "tools/VideoVigTool.h"

#include "platform/ui/FloatSlider.h"
#include "shared/ToolControls.h"
#include "tools/ColorButton.h"
#include "tools/JWColorPickerViewController2.h"
#include "tools/SlidePanel.h"
#include "tools/SliderValue.h"

namespace {

// How far a pushed slider stays from the one that pushes it.
constexpr double kPush = 0.02;
// The dragged slider stops here, so the other one still fits inside 0 to 1.
constexpr float kStartMost = 0.98f;
// With the 0.02 push, start at its most gives end 1.00 and end at its least gives start 0.00.
constexpr float kEndLeast = 0.02f;

} // namespace

VideoVigTool::VideoVigTool(ToolEditor *editor)
    : SliderColorTool(editor, QStringLiteral("Vignette"),
        {QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Color")},
        {&ColorParam::start, &ColorParam::end}, 0)
{
}

void VideoVigTool::applyDefaults(ColorParam &copy) const
{
    // A vignette already on keeps its values; a new one starts at 0.5 to 0.75 with an all-zero
    // colour.
    if (copy.bvig != 0)
        return;
    copy.bvig = 1;
    copy.start = 0.5f;
    copy.end = 0.75f;
    copy.vigcolor = colorbase{};
}

QWidget *VideoVigTool::makePage(int index, const QRect &frame, const ColorParam &copy)
{
    // Only page 2 is built here; the slider pages come from the base tool.
    if (index != 2)
        return SliderColorTool::makePage(index, frame, copy);
    color1 = QColor::fromRgbF(copy.vigcolor.r, copy.vigcolor.g, copy.vigcolor.b, 1);
    auto *page = new QWidget(panel1);
    page->setGeometry(frame);
    setViewTag(page, 2);
    // Centred: on a 400-wide page the 80-wide button starts at x 160.
    btn1 = new ColorButton(QRect(frame.width() / 2 - 40, 0, 80, 40), color1, 0, page);
    connect(btn1, &ui::Button::clicked, this, &VideoVigTool::oncolor1);
    return page;
}

void VideoVigTool::changeSlide_tag(float value, int tag)
{
    auto *startPage = qobject_cast<SlidePanel *>(dp.value(0));
    auto *endPage = qobject_cast<SlidePanel *>(dp.value(1));
    // Both slider pages are needed, since either report may move the other slider.
    if (!param || !startPage || !endPage)
        return;
    const float v = roundHundredths(value);
    if (tag == 0) {
        // Start may not reach the top: the slider shows the value the record gets.
        if (v > kStartMost) {
            // The record is not changed on this report.
            startPage->slider()->setValue(kStartMost);
            startPage->sliderValue();
            return;
        }
        // Compared with the record too: a slider a hair above a rounded end is not enough.
        if (v >= endPage->slider()->value() || v >= param->param.end) {
            // Example: dragging start to 0.80 while end is 0.75 sets end to 0.82 before start
            // becomes 0.80.
            const float pushed = float(double(v) + kPush);
            endPage->slider()->setValue(pushed);
            param->adjustVigEnd(pushed);
            endPage->sliderValue();
        }
        param->adjustVigStart(v);
    } else if (tag == 1) {
        if (v < kEndLeast) {
            endPage->slider()->setValue(kEndLeast);
            endPage->sliderValue();
            return;
        }
        if (v <= startPage->slider()->value() || v <= param->param.start) {
            // Example: dragging end to 0.40 while start is 0.50 sets start to 0.38 before end
            // becomes 0.40.
            const float pushed = float(double(v) - kPush);
            startPage->slider()->setValue(pushed);
            param->adjustVigStart(pushed);
            startPage->sliderValue();
        }
        param->adjustVigEnd(v);
    }
}

void VideoVigTool::oncolor1()
{
    if (editor())
        JWColorPickerViewController2::presentOver(editor(), color1, this);
}

void VideoVigTool::setSelectedColor(const QColor &color)
{
    if (btn1)
        btn1->setBackgroundColor(color);
    color1 = color;
    // Alpha is dropped; only red, green and blue reach the record.
    if (param)
        param->adjustVigColor(
            colorbase{float(color.redF()), float(color.greenF()), float(color.blueF())});
}

#include "moc_VideoVigTool.cpp"
