#include "resources/generator/Generators.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// A chevron in the middle of a range handle, pointing away from the range.
void drawChevron(QPainter &p, bool left)
{
    QPainterPath chevron;
    const double tip = left ? 3.5 : 7.5;
    const double back = left ? 7.5 : 3.5;
    chevron.moveTo(back, 16);
    chevron.lineTo(tip, 22);
    chevron.lineTo(back, 28);
    p.setPen(roundPen(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

// The play-position handle: a white needle with a round head, outlined so it shows on any
// picture.
void drawNeedle(QPainter &p)
{
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 4, 3, 39), 1.5, 1.5);
    p.drawEllipse(QPointF(9.5, 6), 5, 5);
}

// Three pieces of a clip in a row: the middle one is the range. Keep fills the range and
// outlines the rest; cut does the reverse.
void drawPieces(QPainter &p, bool keepRange)
{
    const QRectF pieces[] = {{1, 5, 6, 10}, {9, 3, 8, 14}, {19, 5, 6, 10}};
    for (int i = 0; i < 3; ++i) {
        const bool filled = (i == 1) == keepRange;
        p.setPen(roundPen(1.4));
        p.setBrush(filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(pieces[i].adjusted(0.7, 0.7, -0.7, -0.7), 1, 1);
    }
}

// The marker over the filmstrip's centre, which is the play position: a pointer above a thin
// line down through the strip.
void drawCentreMarker(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(49, 25, 2, 85));
    QPainterPath pointer;
    pointer.moveTo(43, 14);
    pointer.lineTo(57, 14);
    pointer.lineTo(50, 25);
    pointer.closeSubpath();
    p.drawPath(pointer);
}

// Play again from the start: a circling arrow in a translucent dark disc.
void drawReplay(QPainter &p)
{
    // Dark enough that the white arrow reads over a white picture (above 5:1).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 153));
    p.drawEllipse(QRectF(1, 1, 28, 28));
    p.setPen(roundPen(2.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(8, 8, 14, 14), 100 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(10.5, 4.5);
    head.lineTo(14.5, 8.2);
    head.lineTo(10, 11.5);
    p.drawPath(head);
}

// The main screen's Trim button: a strip of film between the two brackets of a range.
void drawTrimIcon(QPainter &p)
{
    p.setPen(roundPen(2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath brackets;
    brackets.moveTo(8, 6);
    brackets.lineTo(4, 6);
    brackets.lineTo(4, 24);
    brackets.lineTo(8, 24);
    brackets.moveTo(22, 6);
    brackets.lineTo(26, 6);
    brackets.lineTo(26, 24);
    brackets.lineTo(22, 24);
    p.drawPath(brackets);
    QPainterPath film;
    film.addRoundedRect(QRectF(9, 9, 12, 12), 1.5, 1.5);
    for (int i = 0; i < 3; ++i)
        film.addRect(QRectF(10.5 + i * 3.5, 10.5, 2, 2));
    film.addRect(QRectF(10.5, 13.5, 9, 3));
    film.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(film);
}

const PointsPicture kPictures[] = {
    {"scl.png", 11, 44, [](QPainter &p) { drawChevron(p, true); }},
    {"scr.png", 11, 44, [](QPainter &p) { drawChevron(p, false); }},
    {"scm.png", 19, 44, drawNeedle},
    {"trimmode0.png", 26, 20, [](QPainter &p) { drawPieces(p, true); }},
    {"trimmode1.png", 26, 20, [](QPainter &p) { drawPieces(p, false); }},
    {"trimcentre.png", 100, 110, drawCentreMarker},
    {"trimplay.png", 30, 30, drawReplay},
    {"trim.png", 30, 30, drawTrimIcon},
};

} // namespace

bool writeTrimPictures(const QString &folder)
{
    return savePointsPictures(folder, kPictures);
}
