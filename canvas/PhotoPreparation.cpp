#include "canvas/PhotoPreparation.h"

#include "engine/RgbaBuffer.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

bool hasAlpha(const QImage &picture)
{
    RGBABuffer buffer;
    if (ImageToRGBABuffer(picture, &buffer, 0) != 0)
        return false;
    const std::size_t count = std::size_t(buffer.width) * std::size_t(buffer.height);
    const bool found = std::any_of(
        buffer.data, buffer.data + count, [](uint32_t entry) { return entryAlpha(entry) < 250; });
    std::free(buffer.data);
    return found;
}

QImage fillImage(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const int side = std::min(picture.width(), picture.height());
    const int offset = (std::max(picture.width(), picture.height()) - side) / 2;
    const bool wide = picture.width() >= picture.height();
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage(
        QPoint(0, 0), picture, QRect(wide ? offset : 0, wide ? 0 : offset, side, side));
    return square;
}
