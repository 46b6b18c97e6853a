#pragma once

#include "platform/ui/Animation.h"

#include <QPointF>

class QWidget;

// Panels and pages slide by a translation: the view keeps its frame and is shown moved by the
// translation, as a layer transform would move it. Main thread only.

QPointF viewTranslation(const QWidget *view);
void setViewTranslation(QWidget *view, QPointF translation);
// An animation change that carries the view's translation to `to`.
ui::AnimationChange translationChange(QWidget *view, QPointF to);
