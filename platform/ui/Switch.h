#pragma once

#include "platform/ui/Control.h"

namespace ui {

// An on/off switch: a rounded track with a knob that a tap moves to the other side. A tap
// reports the new state with valueChanged; setting it from code reports nothing. Main thread
// only.
class Switch : public Control {
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_on = false;
};

} // namespace ui
