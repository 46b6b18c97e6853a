#include "shared/ViewTranslation.h"

#include <QTransform>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kTranslation = "reelhueTranslation";

} // namespace

QPointF viewTranslation(const QWidget *view)
{
    return view->property(kTranslation).toPointF();
}

void setViewTranslation(QWidget *view, QPointF translation)
{
    // The frame stays where it was; only the shown position follows the translation, rounded
    // the same way each time so that no rounding builds up over an animation.
    const QPoint frame = view->pos() - viewTranslation(view).toPoint();
    view->setProperty(kTranslation, translation);
    view->move(frame + translation.toPoint());
}

ui::AnimationChange translationChange(QWidget *view, QPointF to)
{
    const QPointF from = viewTranslation(view);
    return ui::AnimationChange::transform(view, QTransform::fromTranslate(from.x(), from.y()),
        QTransform::fromTranslate(to.x(), to.y()),
        [view](const QTransform &t) { setViewTranslation(view, QPointF(t.dx(), t.dy())); });
}
