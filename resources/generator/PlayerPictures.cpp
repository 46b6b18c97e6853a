#include "resources/generator/Generators.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// A white play triangle in a translucent dark disc with a white ring.
QImage playBadge()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(QRectF(3, 3, 58, 58));
    QPainterPath triangle;
    triangle.moveTo(25, 19);
    triangle.lineTo(46, 32);
    triangle.lineTo(25, 45);
    triangle.closeSubpath();
    p.fillPath(triangle, Qt::white);
    return image;
}

// A pair of beamed notes on a dark square: the picture shown for sound without pictures.
QImage audioArt()
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 40, 44));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor note(230, 230, 235);
    p.setPen(Qt::NoPen);
    p.setBrush(note);
    p.drawEllipse(QRectF(52, 126, 34, 24));
    p.drawEllipse(QRectF(116, 112, 34, 24));
    p.setPen(QPen(note, 7, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(83, 136), QPointF(83, 56));
    p.drawLine(QPointF(147, 122), QPointF(147, 42));
    p.setPen(QPen(note, 14, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(80, 60), QPointF(150, 46));
    return image;
}

} // namespace

bool writePlayerPictures(const QString &folder)
{
    const QDir dir(folder);
    return savePicture(playBadge(), dir.filePath("play.png"))
        && savePicture(audioArt(), dir.filePath("audioart.png"));
}
