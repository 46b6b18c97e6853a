/*
 * Shrinks a picture to fit within kThumbnailPixels on each side, keeping its aspect ratio with
 * smooth filtering.
 */
#include "resources/generator/Generators.h"

QImage thumbnailOf(const QImage &picture)
{
    return picture.scaled(
        kThumbnailPixels, kThumbnailPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
