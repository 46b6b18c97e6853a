#pragma once

#include "engine/ColorParam.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace ui {
class FloatSlider;
class PillSegmentedControl;
} // namespace ui

// The controls every picked-colour page shows for its slot: an Off/On control whose indicator
// takes the slot's colour, a prompt to pick a colour while none is picked, and a range slider
// from 0 to 1 with its caption and value label. The slot's state `bshow` is 0 while no colour
// is picked, 1 on and 2 off. Main thread only.
class SlotPanel : public QWidget {
    Q_OBJECT
public:
    QColor color1() const { return m_color1; }
    // Also colours the Off/On control's indicator.
    void setColor1(const QColor &color);

    // Shows the slot's state: the prompt, or the controls with the range slider at `range`;
    // then reports the slot.
    virtual void update();
    // Shows the range on its label and reports the slot to the owner.
    virtual void sliderValue() = 0;
    // The Off/On control's report: the slot goes off or on, and is reported.
    void segChanged2();
    // Takes a slot's colour, range and state from a record, and shows them.
    void fill(const colorbase &colour, float slotRange, int benable);
    // A colour picked for the slot: a slot without a range gets one, one without a colour is
    // switched on; an off slot stays off. Call update to show and report it.
    void takePick(const QColor &color);

    float range = 0;
    int bshow = 0;
    ui::FloatSlider *slider = nullptr;
    QLabel *tt = nullptr;
    ui::PillSegmentedControl *btn1 = nullptr;
    QLabel *vv1 = nullptr;
    QLabel *vv2 = nullptr;

protected:
    SlotPanel(const QRect &frame, QWidget *parent);
    // Shows or hides the controls that belong to a picked colour.
    virtual void showSlotControls(bool picked);

private:
    QColor m_color1;
};
