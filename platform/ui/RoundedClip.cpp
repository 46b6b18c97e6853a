/*
 * Clips a widget through a mask built from a rounded-rectangle path. A RoundedClipper child of the
 * view filters the view's resize events and rebuilds the mask for each new size.
 * clipToRoundedBounds reuses an existing clipper, so calling it again changes the radius instead
 * of stacking filters.
 */
#include "platform/ui/RoundedClip.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace ui {

namespace {

// Lives as a child of the view it clips and renews the clip at every resize.
class RoundedClipper : public QObject {
public:
    RoundedClipper(QWidget *view, double radius)
        : QObject(view)
        , m_radius(radius)
    {
        view->installEventFilter(this);
        apply(view);
    }

    void setRadius(QWidget *view, double radius)
    {
        m_radius = radius;
        apply(view);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            apply(static_cast<QWidget *>(watched));
        // Returns false, so the view still handles its own resize.
        return false;
    }

private:
    void apply(QWidget *view) const
    {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(view->rect()), m_radius, m_radius);
        // The path is flattened to an integer polygon, so the mask's curved corners are stepped,
        // without antialiasing.
        view->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }

    double m_radius;
};

} // namespace

void clipToRoundedBounds(QWidget *view, double radius)
{
    // A clipper already attached is found among the view's children.
    for (QObject *child : view->children()) {
        if (auto *clipper = dynamic_cast<RoundedClipper *>(child)) {
            clipper->setRadius(view, radius);
            return;
        }
    }
    new RoundedClipper(view, radius);
}

} // namespace ui
