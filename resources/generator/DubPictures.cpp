#include "resources/generator/Generators.h"

#include <QPainterPath>

namespace {

const QColor kRecordRed(222, 38, 38);

// A bar icon: two sliders with their knobs, for the mix volumes.
void drawSettings(QPainter &p)
{
    p.setPen(roundPen(2));
    p.drawLine(QPointF(5, 10), QPointF(23, 10));
    p.drawLine(QPointF(5, 19), QPointF(23, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(10, 10), 3.5, 3.5);
    p.drawEllipse(QPointF(18, 19), 3.5, 3.5);
}

// The record button's ring, white.
void drawRing(QPainter &p)
{
    p.setPen(roundPen(4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(40, 40), 35, 35);
}

// Ready to record: a red disc in the ring.
void drawDubStart(QPainter &p)
{
    drawRing(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kRecordRed);
    p.drawEllipse(QPointF(40, 40), 28, 28);
}

// Recording, the two phases of the blink: a red stop square, bright and dimmed.
void drawDubStop(QPainter &p, bool bright)
{
    drawRing(p);
    p.setPen(Qt::NoPen);
    p.setBrush(bright ? kRecordRed : kRecordRed.darker(220));
    p.drawRoundedRect(QRectF(26, 26, 28, 28), 4, 4);
}

// The main screen's Dub button: a microphone.
void drawDubIcon(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(11, 3, 8, 15), 4, 4);
    p.setPen(roundPen(2));
    p.setBrush(Qt::NoBrush);
    QPainterPath cradle;
    cradle.moveTo(7, 13);
    cradle.cubicTo(7, 24, 23, 24, 23, 13);
    p.drawPath(cradle);
    p.drawLine(QPointF(15, 21.5), QPointF(15, 26));
    p.drawLine(QPointF(10, 26.5), QPointF(20, 26.5));
}

const PointsPicture kPictures[] = {
    {"settings.png", 28, 28, drawSettings},
    {"dubstart.png", 80, 80, drawDubStart},
    {"dubstop1.png", 80, 80, [](QPainter &p) { drawDubStop(p, true); }},
    {"dubstop2.png", 80, 80, [](QPainter &p) { drawDubStop(p, false); }},
    {"dub.png", 30, 30, drawDubIcon},
};

} // namespace

bool writeDubPictures(const QString &folder)
{
    return savePointsPictures(folder, kPictures);
}
