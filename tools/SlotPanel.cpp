/*
 * Builds the slot controls shared by the picked-colour pages and keeps the slot's range and state
 * in the public fields range and bshow. fill and takePick change only those fields and the colour.
 * update then moves the slider to range, shows either the prompt or the controls, sets the Off/On
 * segment, and calls the subclass's sliderValue to report. segChanged2 sets bshow from the control
 * and reports at once.
 */
#include "tools/SlotPanel.h"

#include "platform/core/StringTable.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/PillSegmentedControl.h"
#include "shared/ToolControls.h"

#include <QLabel>

namespace {

// The range a slot gets at its first pick when it has none.
constexpr float kFirstPickRange = 0.18f;

} // namespace

SlotPanel::SlotPanel(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    const int w = frame.width();
    // Segment 0 is Off and segment 1 is On; segChanged2 maps them to bshow 2 and 1.
    btn1 = new ui::PillSegmentedControl(
        {core::localizedString(QStringLiteral("Off")), core::localizedString(QStringLiteral("On"))},
        this);
    btn1->setGeometry(10, 0, 100, 50);
    btn1->setTitleColors(Qt::gray, Qt::white);
    QFont titleFont = btn1->font();
    titleFont.setPixelSize(10);
    btn1->setFont(titleFont);
    btn1->setIndicatorColor(Qt::red);
    btn1->setBackgroundColor(Qt::transparent);
    btn1->setBorder(2, Qt::white);
    btn1->setIndicatorInset(1);
    connect(btn1, &ui::SegmentedControl::valueChanged, this, &SlotPanel::segChanged2);

    // The prompt spans the whole top row and overlaps the controls; showSlotControls shows one or
    // the other.
    vv1 = makeToolLabel(this, QRect(0, 0, w, 40), 12, Qt::AlignCenter,
        core::localizedString(QStringLiteral("Please pick a color from the image ⬆️")));
    vv1->hide();
    tt = makeToolLabel(this, QRect(160, 0, w - 170, 20), 12);
    vv2 = makeToolLabel(this, QRect(115, 13, 45, 25), 10, Qt::AlignCenter,
        core::localizedString(QStringLiteral("Range:")));
    slider = new ui::FloatSlider(this);
    // The range slider runs from 0 to 1 and starts at 0.3; update replaces that value with range.
    styleToolSlider(slider, QRect(160, 13, w - 170, 25), 0, 1, 0.3f);
    // Tag 0 marks the range slider for subclasses that send several sliders through one report.
    setViewTag(slider, 0);
}

void SlotPanel::setColor1(const QColor &color)
{
    m_color1 = color;
    btn1->setIndicatorColor(color);
}

void SlotPanel::showSlotControls(bool picked)
{
    vv1->setVisible(!picked);
    for (QWidget *control : {static_cast<QWidget *>(vv2), static_cast<QWidget *>(tt),
             static_cast<QWidget *>(slider), static_cast<QWidget *>(btn1)})
        control->setVisible(picked);
}

void SlotPanel::update()
{
    slider->setValue(range);
    showSlotControls(bshow != 0);
    // With no colour (bshow 0), the segment is left as it is, since the control is hidden.
    if (bshow != 0)
        btn1->setSelectedSegmentIndex(bshow == 1 ? 1 : 0);
    // This reports even while no colour is picked.
    sliderValue();
}

void SlotPanel::fill(const colorbase &colour, float slotRange, int benable)
{
    // The record's alpha is not used; the slot colour is opaque.
    setColor1(QColor::fromRgbF(colour.r, colour.g, colour.b, 1));
    range = slotRange;
    bshow = benable;
}

void SlotPanel::takePick(const QColor &color)
{
    setColor1(color);
    // Only a range of exactly 0 becomes 0.18 on a pick; any other range is kept.
    if (range == 0)
        range = kFirstPickRange;
    if (bshow == 0)
        bshow = 1;
}

void SlotPanel::segChanged2()
{
    // Segment 0 (Off) gives 2, and any other segment gives 1 (On).
    bshow = btn1->selectedSegmentIndex() == 0 ? 2 : 1;
    sliderValue();
}

#include "moc_SlotPanel.cpp"
