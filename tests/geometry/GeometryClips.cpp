/*
 * Paints the still pictures that the geometry tests turn into one-frame clips through
 * testsupport::pictureClip. It also reads results back, comparing colours within a tolerance and
 * taking a movie's size from a probe.
 */
#include "tests/geometry/GeometryClips.h"

#include "tests/ClipFixtures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <cstdlib>

namespace {

QImage quadrants(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // The halves are whole pixels, and both sizes used here are even, so the four quarters tile
    // the picture exactly.
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&picture);
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, w, h, Qt::green);
    painter.fillRect(0, h, w, h, Qt::blue);
    painter.fillRect(w, h, w, h, Qt::yellow);
    return picture;
}

} // namespace

QString quadrantClip()
{
    return testsupport::pictureClip(QStringLiteral("quadrants"), quadrantPicture(), 1);
}

QImage quadrantPicture()
{
    return quadrants({320, 180});
}

QString tallQuadrantClip()
{
    return testsupport::pictureClip(QStringLiteral("quadrants-tall"), quadrants({180, 320}), 1);
}

QString rampClip()
{
    QImage picture(320, 180, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The squares alternate: at (45,10) the sum 1 + 0 is odd, so blue is 200, while at
            // (10,10) it is 60.
            const int blue = (x / 40 + y / 40) % 2 ? 200 : 60;
            // Dividing by 319 and 179, the last column and row, makes each ramp end at exactly
            // 255.
            picture.setPixel(x, y, qRgb(x * 255 / 319, y * 255 / 179, blue));
        }
    }
    return testsupport::pictureClip(QStringLiteral("ramp"), picture, 1);
}

bool coloursNear(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QSize movieSize(const QString &movie)
{
    // The first stream in the probe's JSON is taken as the video stream.
    const QJsonObject video = testsupport::probe(movie)["streams"].toArray()[0].toObject();
    return QSize(video["width"].toInt(), video["height"].toInt());
}
