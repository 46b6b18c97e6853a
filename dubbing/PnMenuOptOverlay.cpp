/*
 * Closes pop-overs when a touch ends on the bare overlay. Presses are accepted so the release
 * comes back here. A release inside the overlay but over none of its children dismisses each
 * direct PnMenuOptView child, animated.
 */
#include "dubbing/PnMenuOptOverlay.h"

#include "dubbing/PnMenuOptView.h"

#include <QMouseEvent>

PnMenuOptOverlay::PnMenuOptOverlay(QWidget *host)
    : QWidget(host)
{
}

void PnMenuOptOverlay::mousePressEvent(QMouseEvent *event)
{
    // Taken, so the touch's end comes back here.
    event->accept();
}

void PnMenuOptOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at) || childAt(at))
        return;
    for (PnMenuOptView *menu : findChildren<PnMenuOptView *>(Qt::FindDirectChildrenOnly))
        menu->dismissMenu(true);
}

#include "moc_PnMenuOptOverlay.cpp"
