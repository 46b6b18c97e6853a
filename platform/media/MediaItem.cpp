/*
 * Holds a cover picture and hands out copies scaled smoothly to fit a requested size, keeping
 * proportions.
 */
#include "platform/media/MediaItem.h"

namespace media {

MediaItemArtwork::MediaItemArtwork(QImage picture)
    : m_picture(std::move(picture))
{
}

QImage MediaItemArtwork::imageWithSize(QSize size) const
{
    if (m_picture.isNull() || size.isEmpty())
        return {};
    return m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace media
