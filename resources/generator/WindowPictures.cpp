/*
 * clearWindow punches a transparent hole in the shape of a path into what the painter has drawn.
 * writeWindowPictures writes count pictures from a draw callback into frame.bundle, each with a
 * thumbnail beside it.
 */
#include "resources/generator/Generators.h"

#include <QDir>

void clearWindow(QPainter &p, const QPainterPath &window)
{
    // Clear mode ignores the brush colour and makes every covered pixel fully transparent. The
    // painter keeps this mode afterwards.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(window);
}

bool writeWindowPictures(
    const QString &folder, const QString &prefix, int count, const std::function<QImage(int)> &draw)
{
    const QDir bundle(QDir(folder).filePath(QStringLiteral("frame.bundle")));
    if (!QDir().mkpath(bundle.path()))
        return false;
    for (int i = 0; i < count; ++i) {
        const QImage picture = draw(i);
        // Three-digit numbers from 001: index 0 gives prefix001.png and prefix001_thumb.png.
        const QString name = prefix + QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        if (!savePicture(picture, bundle.filePath(name + QStringLiteral(".png")))
            || !savePicture(
                thumbnailOf(picture), bundle.filePath(name + QStringLiteral("_thumb.png"))))
            return false;
    }
    return true;
}
