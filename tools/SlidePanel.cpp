/*
 * Builds a one-slider page: a value label above a slider from -1 to 1. On each move, sliderValue
 * refreshes the label and reports to the delegate. page tags the panel, sets its delegate, range
 * and value, and reports once, so the label and the owner start in step.
 */
#include "tools/SlidePanel.h"

#include "platform/ui/FloatSlider.h"
#include "shared/ToolControls.h"
#include "tools/SliderDelegate.h"
#include "tools/SliderValue.h"

#include <QLabel>

SlidePanel::SlidePanel(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    const int w = frame.width();
    m_tt = makeToolLabel(this, QRect(10, 0, w - 20, 14), 12);
    m_slider = new ui::FloatSlider(this);
    styleToolSlider(m_slider, QRect(10, 15, w - 20, 25), -1, 1, 0);
    connect(m_slider, &ui::FloatSlider::valueChanged, this, &SlidePanel::sliderValue);
    // No delegate is set yet, so this only fills the label, with 0.
    sliderValue();
}

SlidePanel *SlidePanel::page(QWidget *parent, const QRect &frame, int tag, SliderDelegate *delegate,
    float minimum, float value)
{
    auto *panel = new SlidePanel(frame, parent);
    setViewTag(panel, tag);
    panel->setDelegate(delegate);
    panel->slider()->setRange(minimum, 1);
    panel->slider()->setValue(value);
    // The explicit call sends the opening value to the delegate with the page's tag.
    panel->sliderValue();
    return panel;
}

void SlidePanel::sliderValue()
{
    // For example, 0.25 shows +25, -0.5 shows -50 and 0 shows 0.
    m_tt->setText(sliderLabel(m_slider->value()));
    if (SliderDelegate *owner = delegate())
        owner->changeSlide_tag(m_slider->value(), viewTag(this));
}

#include "moc_SlidePanel.cpp"
