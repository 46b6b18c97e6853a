#pragma once

#include "tools/DelegatePointer.h"
#include "tools/SliderDelegate.h"
#include "tools/SlotPanel.h"

// The keep-colour tool's page for one slot: the picked colour, its range and its state.
// Every change reports the range slider's value with the page's tag. Main thread only.
class ColorPanel : public SlotPanel {
    Q_OBJECT
public:
    explicit ColorPanel(const QRect &frame, QWidget *parent = nullptr);

    void sliderValue() override;

    SliderDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(SliderDelegate *delegate) { m_delegate = delegate; }

private:
    DelegatePointer<SliderDelegate> m_delegate;
};
