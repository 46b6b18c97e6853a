/*
 * Keeps the page's label in step with its slider, and passes each value together with the page's
 * tag to the delegate while one is still alive.
 */
#include "tools/ColorPanel.h"

#include "platform/ui/FloatSlider.h"
#include "shared/ToolControls.h"
#include "tools/SliderDelegate.h"
#include "tools/SliderValue.h"

#include <QLabel>

ColorPanel::ColorPanel(const QRect &frame, QWidget *parent)
    : SlotPanel(frame, parent)
{
    connect(slider, &ui::FloatSlider::valueChanged, this, &ColorPanel::sliderValue);
    // Called once so the label shows the starting value; no delegate is set yet during
    // construction, so nothing is reported.
    sliderValue();
}

void ColorPanel::sliderValue()
{
    tt->setText(sliderLabel(slider->value()));
    if (SliderDelegate *owner = delegate())
        owner->changeSlide_tag(slider->value(), viewTag(this));
}

#include "moc_ColorPanel.cpp"
