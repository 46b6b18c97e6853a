/*
 * Draws and checks a four-quarter test picture. fourQuarters paints it, writeSlowPhoto saves it as
 * a progressive JPEG, showsFourQuarters samples one point per quarter, and meanDifference compares
 * two pictures pixel by pixel.
 */
#include "tests/PictureFixtures.h"

#include <QColor>
#include <QImageWriter>
#include <QPainter>
#include <cstdlib>

namespace testsupport {

QImage fourQuarters(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    // With odd sizes the right and bottom quarters get the extra pixel: at 5 x 3, red is 2 x 1 and
    // white is 3 x 2.
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return picture;
}

bool writeSlowPhoto(const QString &path, QSize size)
{
    // The format is named here, so the suffix of `path` does not matter.
    QImageWriter writer(path, "jpeg");
    writer.setProgressiveScanWrite(true);
    return writer.write(fourQuarters(size));
}

bool showsFourQuarters(const QImage &frame)
{
    if (frame.isNull())
        return false;
    const auto near = [](QColor a, QColor b) {
        const int tolerance = 24;
        return std::abs(a.red() - b.red()) < tolerance
            && std::abs(a.green() - b.green()) < tolerance
            && std::abs(a.blue() - b.blue()) < tolerance;
    };
    // The quarter and three-quarter points are the centres of the four quarters: a 64 x 32 frame
    // is sampled at (16, 8), (48, 8), (16, 24) and (48, 24).
    const int x1 = frame.width() / 4, x2 = frame.width() * 3 / 4;
    const int y1 = frame.height() / 4, y2 = frame.height() * 3 / 4;
    return near(frame.pixelColor(x1, y1), Qt::red) && near(frame.pixelColor(x2, y1), Qt::green)
        && near(frame.pixelColor(x1, y2), Qt::blue) && near(frame.pixelColor(x2, y2), Qt::white);
}

double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // When only `b` is null, its 0 x 0 size differs from `a`'s, so that case also gives 255.
    if (x.isNull() || x.size() != y.size())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Two 2 x 1 pictures that differ by 30 in one red value give 30 / 6 = 5.
    return sum / (3.0 * x.width() * x.height());
}

} // namespace testsupport
