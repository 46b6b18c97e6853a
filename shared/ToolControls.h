#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace ui {
class FloatSlider;
}

// Looks shared by the colour tools' panels.

// The view's tag: its identity towards the owner (a page's index, a slider's role).
int viewTag(const QWidget *view);
void setViewTag(QWidget *view, int tag);

// A centred or left-aligned white label of the system font at `pointSize`.
QLabel *makeToolLabel(QWidget *parent, const QRect &frame, int pointSize,
    Qt::Alignment alignment = Qt::AlignCenter, const QString &text = {});

// A slider with white tracks and the app's thumb, over the range, at the value.
void styleToolSlider(
    ui::FloatSlider *slider, const QRect &frame, float minimum, float maximum, float value);
