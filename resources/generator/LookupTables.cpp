/*
 * Builds two square colour lookup pictures and saves them. The identity table stores at each pixel
 * the colour lookupEntryColour assigns to it, and the grey table stores that colour's luma. Both
 * tables share one pixel-to-colour mapping through table.
 */
#include "resources/generator/Generators.h"

#include "engine/LookupTableLayout.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <functional>

namespace {

// Grey level of a colour by the BT.601 luma weights, rounded to nearest.
int greyByte(int r, int g, int b)
{
    // Adding 500 before the integer division rounds to nearest. For white, (299 + 587 + 114) * 255
    // + 500 = 255500, which divides to 255.
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

QImage table(const std::function<QRgb(uint32_t entry)> &colourOf)
{
    QImage image(kLookupTableSide, kLookupTableSide, QImage::Format_RGB32);
    for (int row = 0; row < kLookupTableSide; ++row) {
        // Rows of a Format_RGB32 image are 32-bit QRgb values, so each row is written directly.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int column = 0; column < kLookupTableSide; ++column)
            line[column] = colourOf(lookupEntryColour(column, row));
    }
    return image;
}

} // namespace

bool writeLookupTables(const QString &folder)
{
    const QImage identity = table(
        [](uint32_t entry) { return qRgb(entryRed(entry), entryGreen(entry), entryBlue(entry)); });
    const QImage grey = table([](uint32_t entry) {
        const int level = greyByte(entryRed(entry), entryGreen(entry), entryBlue(entry));
        return qRgb(level, level, level);
    });
    const QDir dir(folder);
    return savePicture(identity, dir.filePath(QStringLiteral("lookup2.png")))
        && savePicture(grey, dir.filePath(QStringLiteral("lookup.png")));
}
