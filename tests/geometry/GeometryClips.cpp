#include "tests/geometry/GeometryClips.h"

#include "tests/ClipFixtures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <cstdlib>

QString quadrantClip()
{
    return testsupport::pictureClip(QStringLiteral("quadrants"), quadrantPicture(), 1);
}

QImage quadrantPicture()
{
    QImage picture(320, 180, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 160, 90, Qt::red);
    painter.fillRect(160, 0, 160, 90, Qt::green);
    painter.fillRect(0, 90, 160, 90, Qt::blue);
    painter.fillRect(160, 90, 160, 90, Qt::yellow);
    painter.end();
    return picture;
}

bool coloursNear(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QSize movieSize(const QString &movie)
{
    const QJsonObject video = testsupport::probe(movie)["streams"].toArray()[0].toObject();
    return QSize(video["width"].toInt(), video["height"].toInt());
}
