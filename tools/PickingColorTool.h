#pragma once

#include "tools/ColorToolFrame.h"
#include "tools/Qm4Dot.h"
#include "tools/TapEventDelegate.h"

#include <QColor>
#include <QPointer>
#include <optional>

class TapEvent;

// A colour tool that picks colours by touching the GPU still preview: while the finger is down
// a loupe at the top of the screen shows the colour under it, and when the finger lifts the
// colour goes to the page shown. Main thread only.
class PickingColorTool : public ColorToolFrame, public TapEventDelegate {
    Q_OBJECT
public:
    using ColorToolFrame::ColorToolFrame;
    ~PickingColorTool() override;

    void tapBegin(const QList<QPointF> &touches) override;
    void tapMove(const QList<QPointF> &touches) override;
    void tapEnd(const QList<QPointF> &touches) override;
    void cleanup() override;

    // The colour of the still picture under a touch in the GPU preview; grey 0.3 outside the
    // picture. Also writes the pixel as "x,y" to the console.
    QColor colorUnder(QPointF touch) const;
    // The same, with nothing outside the picture.
    std::optional<QColor> pictureColorUnder(QPointF touch) const;

    TapEvent *et = nullptr;
    QPointer<Qm4Dot> dot;

protected:
    // The lifted finger's colour, opaque, for the page at `segind`.
    virtual void pickColor(const QColor &color) = 0;
    void willMakePanel() override;

private:
    void showLoupe(const QList<QPointF> &touches);
};
