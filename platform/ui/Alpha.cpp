/*
 * Reads and sets a widget's opacity through a QGraphicsOpacityEffect, clamped to the range 0 to 1.
 */
#include "platform/ui/Alpha.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <algorithm>

namespace ui {

double alpha(const QWidget *widget)
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect()))
        return effect->opacity();
    return 1;
}

void setAlpha(QWidget *widget, double alpha)
{
    // Out-of-range values are clamped, so 1.5 acts as 1 and removes the effect, while -0.2 becomes
    // 0.
    alpha = std::clamp(alpha, 0.0, 1.0);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (alpha >= 1) {
        if (effect)
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

} // namespace ui
