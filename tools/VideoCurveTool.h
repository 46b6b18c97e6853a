#pragma once

#include "tools/ColorToolFrame.h"
#include "tools/CurveView.h"
#include "tools/ZTToneCurveGridDelegate.h"

#include <QPointer>

namespace ui {
class RadioGroup;
}

// Edits the four tone curves (all channels, red, green, blue) by dragging three points on a
// curve view laid over the preview; four radio buttons choose the curve. A curve reaches the
// record when a drag ends. Opening it turns the tone curves on. Main thread only.
class VideoCurveTool : public ColorToolFrame, public ZTToneCurveGridDelegate {
    Q_OBJECT
public:
    using ColorToolFrame::ColorToolFrame;
    ~VideoCurveTool() override;

    QString toolname() const override;
    void setup() override;
    void cleanup() override;
    void toneCurveDidChange(CurveView *view) override;
    // Shows curve `type` (1 all, 2 red, 3 green, 4 blue) on the points and edits it from now on.
    void switchRadio(int type);

    QPointer<CurveView> cv;
    int curtool = 0;
    ui::RadioGroup *radios = nullptr;

protected:
    void applyDefaults(ColorParam &copy) const override;

private:
    void makeRadioButtons();
};
