/*
 * Builds a tool's bottom panel: a widget filled with grey 0.2 that spans root's width along its
 * bottom edge, translated down by its own height so that it starts just below root's bottom edge.
 */
#include "tools/BottomPanel.h"

#include "platform/ui/Palette.h"
#include "tools/ViewTranslation.h"

#include <QPalette>
#include <QWidget>

QWidget *makeBottomPanel(QWidget *root, int height)
{
    const QSize screen = root ? root->size() : QSize();
    auto *panel = new QWidget(root);
    panel->setGeometry(0, screen.height() - height, screen.width(), height);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ui::palette::grey(0.2));
    panel->setPalette(palette);
    setViewTranslation(panel, QPointF(0, height));
    return panel;
}
