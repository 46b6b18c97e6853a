#include "shared/NResizeControl.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "shared/CropRectRules.h"
#include "shared/NResizeControlViewDelegate.h"

NResizeControl::NResizeControl(QWidget *parent, QPoint origin)
    : QWidget(parent)
{
    setGeometry(QRect(origin, QSize(kSize, kSize)));
    auto *pan = new ui::PanGestureRecognizer(this);
    connect(pan, &ui::PanGestureRecognizer::panned, this, [this, pan] { handlePan(pan); });
}

void NResizeControl::handlePan(ui::PanGestureRecognizer *recognizer)
{
    using State = ui::PanGestureRecognizer::State;
    switch (recognizer->state()) {
    case State::Began:
        if (delegate)
            delegate->resizeControlViewDidBeginResizing(this);
        break;
    case State::Changed: {
        // Measured from where the finger went down, so the corner stays under the finger
        // rather than running ahead of it by the first movement.
        const QPointF t = recognizer->translation();
        translation = core::Point{nearest(t.x()), nearest(t.y())};
        if (delegate)
            delegate->resizeControlViewDidResize(this);
        break;
    }
    case State::Ended:
    case State::Cancelled:
        if (delegate)
            delegate->resizeControlViewDidEndResizing(this);
        break;
    case State::Possible:
        break;
    }
}

#include "moc_NResizeControl.cpp"
