#pragma once

#include "tools/DelegatePointer.h"
#include "tools/ReSliderDelegate.h"
#include "tools/SlotPanel.h"

namespace ui {
class ValueTrackingSlider;
}

// The recolour tool's page for one slot: the keep-colour controls plus hue and saturation
// shift sliders, and a brightness shift slider that is never shown. Every slider and the
// Off/On control re-send the whole slot. Main thread only.
class ReColorPanel : public SlotPanel {
    Q_OBJECT
public:
    explicit ReColorPanel(const QRect &frame, QWidget *parent = nullptr);

    // The range slider's report.
    void sliderValue() override;
    // The report of one of the four sliders (tag 0 range, 1 hue, 2 saturation, 3 brightness).
    void sliderValueFrom(ui::FloatSlider *sender);

    ReSliderDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ReSliderDelegate *delegate) { m_delegate = delegate; }

    ui::ValueTrackingSlider *slider1 = nullptr;
    ui::ValueTrackingSlider *slider2 = nullptr;
    ui::ValueTrackingSlider *slider3 = nullptr;
    QLabel *u1 = nullptr;
    QLabel *u2 = nullptr;
    QLabel *u3 = nullptr;

protected:
    void showSlotControls(bool picked) override;

private:
    ui::ValueTrackingSlider *makeShiftSlider(int tag, int y, float value);

    DelegatePointer<ReSliderDelegate> m_delegate;
};
