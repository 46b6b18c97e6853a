#pragma once

#include "tools/DelegatePointer.h"
#include "tools/SliderDelegate.h"

#include <QWidget>

class QLabel;

namespace ui {
class FloatSlider;
}

// A colour-tool page with one slider from -1 to 1 and a label above it that shows the value in
// hundredths. Every move is reported to the delegate with the page's tag. Main thread only.
class SlidePanel : public QWidget {
    Q_OBJECT
public:
    explicit SlidePanel(const QRect &frame, QWidget *parent = nullptr);
    // A tool's page: tagged, reporting to `delegate`, its slider from `minimum` to 1 at
    // `value` and its label showing it.
    static SlidePanel *page(QWidget *parent, const QRect &frame, int tag, SliderDelegate *delegate,
        float minimum, float value);

    ui::FloatSlider *slider() const { return m_slider; }
    QLabel *tt() const { return m_tt; }
    SliderDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(SliderDelegate *delegate) { m_delegate = delegate; }

    // Shows the slider's value on the label and reports it. The owner calls it too after it
    // set the slider's value.
    void sliderValue();

private:
    ui::FloatSlider *m_slider = nullptr;
    QLabel *m_tt = nullptr;
    DelegatePointer<SliderDelegate> m_delegate;
};
