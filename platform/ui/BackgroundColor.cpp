/*
 * Qt only paints the palette's Window colour behind the children once auto-fill is on, so both
 * steps are needed.
 */
#include "platform/ui/BackgroundColor.h"

#include <QPalette>
#include <QWidget>

namespace ui {

void setBackgroundColor(QWidget *view, const QColor &color)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

} // namespace ui
