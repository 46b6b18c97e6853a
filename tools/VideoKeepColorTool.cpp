/*
 * Runs the keep-colour tool: one page per colour slot is built from the working record, and each
 * page's report rebuilds its slot and sends it to the record by tag. A colour picked from the
 * preview goes to the page of the selected segment.
 */
#include "tools/VideoKeepColorTool.h"

#include "platform/core/StringTable.h"
#include "platform/ui/FloatSlider.h"
#include "shared/ToolControls.h"
#include "tools/ColorPanel.h"

QString VideoKeepColorTool::toolname() const
{
    return core::localizedString(QStringLiteral("Color"));
}

QStringList VideoKeepColorTool::pageTitles() const
{
    return {QStringLiteral("Color 1"), QStringLiteral("Color 2"), QStringLiteral("Color 3")};
}

void VideoKeepColorTool::applyDefaults(ColorParam &copy) const
{
    // Set on every opening, whatever colour mode the record had.
    copy.bcolor = 1;
}

QWidget *VideoKeepColorTool::makePage(int index, const QRect &frame, const ColorParam &copy)
{
    const colorcc pageSlots[] = {copy.c1, copy.c2, copy.c3};
    // An index outside 0 to 2 gets no page.
    if (index < 0 || index > 2)
        return nullptr;
    const colorcc &slot = pageSlots[index];
    auto *page = new ColorPanel(frame, panel1);
    setViewTag(page, index);
    page->setDelegate(this);
    page->fill(slot.cc, slot.range, slot.benable);
    page->update();
    return page;
}

void VideoKeepColorTool::changeSlide_tag(float value, int tag)
{
    Q_UNUSED(value);
    // The reported value is ignored; the range is read from the page's own slider. An unknown tag
    // finds no page and changes nothing.
    auto *page = qobject_cast<ColorPanel *>(dp.value(tag));
    if (!param || !page)
        return;
    page->range = page->slider->value();
    const QColor colour = page->color1();
    const colorcc slot{{float(colour.redF()), float(colour.greenF()), float(colour.blueF())},
        page->range, page->bshow};
    // Any tag other than 0 or 1 goes to the third slot.
    if (tag == 0)
        param->adjustColor1(slot);
    else if (tag == 1)
        param->adjustColor2(slot);
    else
        param->adjustColor3(slot);
}

void VideoKeepColorTool::pickColor(const QColor &color)
{
    auto *page = qobject_cast<ColorPanel *>(dp.value(segind));
    if (!page)
        return;
    page->takePick(color);
    page->update();
}

#include "moc_VideoKeepColorTool.cpp"
