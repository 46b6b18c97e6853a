/*
 * Runs the recolour tool: three slot pages, each with a picked colour, a range and three shift
 * sliders, are filled from the working record. Any report from a page rebuilds the whole slot from
 * that page's controls and sends it to the record by tag. A pick from the preview goes to the
 * selected segment's page, and a slot with no shift at all gets a starting hue shift.
 */
#include "tools/VideoReColorTool.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "shared/ToolControls.h"
#include "tools/ReColorPanel.h"

namespace {

// The hue shift a slot gets at a pick when it shifts nothing.
constexpr float kFirstPickHue = 0.5f;

} // namespace

QString VideoReColorTool::toolname() const
{
    return core::localizedString(QStringLiteral("Recolor"));
}

float VideoReColorTool::barheight() const
{
    return 205;
}

QStringList VideoReColorTool::pageTitles() const
{
    return {QStringLiteral("Color 1"), QStringLiteral("Color 2"), QStringLiteral("Color 3")};
}

void VideoReColorTool::applyDefaults(ColorParam &copy) const
{
    // Set on every opening, whatever colour mode the record had.
    copy.bcolor = 2;
}

QWidget *VideoReColorTool::makePage(int index, const QRect &frame, const ColorParam &copy)
{
    const recolorcc pageSlots[] = {copy.rc1, copy.rc2, copy.rc3};
    // An index outside 0 to 2 gets no page.
    if (index < 0 || index > 2)
        return nullptr;
    const recolorcc &slot = pageSlots[index];
    auto *page = new ReColorPanel(frame, panel1);
    setViewTag(page, index);
    page->setDelegate(this);
    page->fill(slot.cc, slot.range, slot.benable);
    // The three shift sliders take the slot's th, ts and tb in that order; changeReSlide_ss_tag
    // reads them back in the same order.
    page->slider1->setValue(slot.th);
    page->slider2->setValue(slot.ts);
    page->slider3->setValue(slot.tb);
    page->update();
    return page;
}

void VideoReColorTool::changeReSlide_ss_tag(float value, int ss, int tag)
{
    // Neither the reported value nor which slider moved is used: every value is read back from the
    // page.
    Q_UNUSED(value);
    Q_UNUSED(ss);
    // An unknown tag finds no page and changes nothing.
    auto *page = qobject_cast<ReColorPanel *>(dp.value(tag));
    if (!param || !page)
        return;
    page->range = page->slider->value();
    const QColor colour = page->color1();
    const recolorcc slot{{float(colour.redF()), float(colour.greenF()), float(colour.blueF())},
        page->range, page->bshow, page->slider1->value(), page->slider2->value(),
        page->slider3->value()};
    // Any tag other than 0 or 1 goes to the third slot.
    if (tag == 0)
        param->adjustReColor1(slot);
    else if (tag == 1)
        param->adjustReColor2(slot);
    else
        param->adjustReColor3(slot);
}

void VideoReColorTool::pickColor(const QColor &color)
{
    auto *page = qobject_cast<ReColorPanel *>(dp.value(segind));
    if (!page)
        return;
    page->takePick(color);
    // Only when all three shifts are 0; a slot that already shifts keeps its values.
    if (page->slider1->value() == 0 && page->slider2->value() == 0 && page->slider3->value() == 0)
        page->slider1->setValue(kFirstPickHue);
    page->update();
}

#include "moc_VideoReColorTool.cpp"
