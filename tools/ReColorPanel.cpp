/*
 * Builds the recolour page on top of SlotPanel's slot controls. It adds hue, saturation and
 * brightness shift sliders from -1 to 1, tagged 1 to 3. Every slider, including the inherited
 * range slider with tag 0, reports through sliderValueFrom. That method refreshes the range label
 * only for tag 0, but always sends the range slider's value with the moving slider's tag and the
 * page's tag. showSlotControls keeps the brightness row hidden.
 */
#include "tools/ReColorPanel.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "shared/ToolControls.h"
#include "tools/ReSliderDelegate.h"
#include "tools/SliderValue.h"

#include <QLabel>

ReColorPanel::ReColorPanel(const QRect &frame, QWidget *parent)
    : SlotPanel(frame, parent)
{
    // SlotPanel makes the range slider but does not connect it; the connection here sends its
    // moves through sliderValue.
    connect(slider, &ui::FloatSlider::valueChanged, this, &ReColorPanel::sliderValue);
    const auto caption = [this](int y, const char *key) {
        return makeToolLabel(this, QRect(10, y, 80, 25), 10, Qt::AlignLeft,
            core::localizedString(QString::fromUtf8(key)));
    };
    u1 = caption(65, "Hue:");
    // Hue starts at 0.5, saturation at 0 and brightness at 0.3; each caption shares its slider's
    // y.
    slider1 = makeShiftSlider(1, 65, 0.5f);
    u2 = caption(115, "Saturation:");
    slider2 = makeShiftSlider(2, 115, 0);
    // The brightness row overlaps the saturation row; it is never shown.
    u3 = caption(125, "Brightness:");
    slider3 = makeShiftSlider(3, 125, 0.3f);
}

ui::ValueTrackingSlider *ReColorPanel::makeShiftSlider(int tag, int y, float value)
{
    auto *shift = new ui::ValueTrackingSlider(this);
    styleToolSlider(shift, QRect(90, y, width() - 100, 25), -1, 1, value);
    setViewTag(shift, tag);
    // Each slider passes itself, so sliderValueFrom reads that slider's own tag.
    connect(shift, &ui::FloatSlider::valueChanged, this, [this, shift] { sliderValueFrom(shift); });
    return shift;
}

void ReColorPanel::sliderValue()
{
    sliderValueFrom(slider);
}

void ReColorPanel::sliderValueFrom(ui::FloatSlider *sender)
{
    // Tag 0 is the range slider, and only it refreshes the tt label.
    const int ss = viewTag(sender);
    if (ss == 0)
        tt->setText(sliderLabel(sender->value()));
    if (ReSliderDelegate *owner = delegate())
        owner->changeReSlide_ss_tag(slider->value(), ss, viewTag(this));
}

void ReColorPanel::showSlotControls(bool picked)
{
    SlotPanel::showSlotControls(picked);
    for (QWidget *control : {static_cast<QWidget *>(slider1), static_cast<QWidget *>(slider2),
             static_cast<QWidget *>(u1), static_cast<QWidget *>(u2)})
        control->setVisible(picked);
    // These are hidden after the base class and the loop have run, so they stay hidden whatever
    // `picked` is.
    slider3->hide();
    u3->hide();
}

#include "moc_ReColorPanel.cpp"
