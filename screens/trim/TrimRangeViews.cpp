/*
 * Creates a trim control's range views and restyles them for keep or cut mode. layout does nothing
 * until make has run, or once any of the five views besides cv is gone, since the QPointers turn
 * null when a view is deleted.
 */
#include "screens/trim/TrimRangeViews.h"

#include "platform/core/QtGeometry.h"
#include "platform/ui/ImageNamed.h"

namespace {

constexpr double kBorder = 3;
const QColor kDimmed(0, 0, 0, 128);

// An invalid colour, as the play handle gets, leaves the background unset.
ui::ImageView *handle(QWidget *parent, const char *picture, const QColor &background)
{
    auto *view = new ui::ImageView(ui::imageNamed(QString::fromLatin1(picture)), parent);
    view->setClipsToBounds(true);
    view->setContentMode(ui::ImageView::ContentMode::AspectFit);
    if (background.isValid())
        view->setBackgroundColor(background);
    view->show();
    return view;
}

ui::ImageView *band(QWidget *parent, const QColor &colour)
{
    auto *view = new ui::ImageView(parent);
    view->setBorder(kBorder, colour);
    view->show();
    return view;
}

// A band that frames its part of the clip, or one that dims it.
void look(ui::ImageView *view, bool framed, const QColor &colour)
{
    // Framed means a 3-point border and a clear centre; dimmed means no border and black at half
    // opacity.
    view->setBorder(framed ? kBorder : 0, colour);
    view->setBackgroundColor(framed ? QColor(Qt::transparent) : kDimmed);
}

} // namespace

void TrimRangeViews::make(QWidget *parent, const QColor &colour, bool withPlayHandle)
{
    lb = band(parent, colour);
    rb = band(parent, colour);
    cb = band(parent, colour);
    lv = handle(parent, "scl.png", colour);
    rv = handle(parent, "scr.png", colour);
    if (withPlayHandle)
        cv = handle(parent, "scm.png", QColor());
    bringToFront();
}

void TrimRangeViews::layout(const trimgeometry::RangeFrames &frames, int mode, const QColor &colour)
{
    if (!exists())
        return;
    // Any mode but 0 is treated as cut.
    const bool keep = mode == 0;
    look(cb, keep, colour);
    look(lb, !keep, colour);
    look(rb, !keep, colour);
    cb->setGeometry(core::toQRect(frames.cb));
    lb->setGeometry(core::toQRect(frames.lb));
    rb->setGeometry(core::toQRect(frames.rb));
    lv->setGeometry(core::toQRect(frames.lv));
    rv->setGeometry(core::toQRect(frames.rv));
    if (cv)
        cv->setGeometry(core::toQRect(frames.cv));
}

void TrimRangeViews::bringToFront()
{
    // Each raise puts its view on top, so cv, raised last, ends highest and the handles sit above
    // the bands; a missing cv is skipped.
    for (ui::ImageView *view : {rb.data(), lb.data(), cb.data(), rv.data(), lv.data(), cv.data()})
        if (view)
            view->raise();
}
