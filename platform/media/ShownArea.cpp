/*
 * Both fields are written and read under one mutex, so a size never mixes an old area with a new
 * covers flag.
 */
#include "platform/media/ShownArea.h"

#include "platform/core/QtGeometry.h"

namespace media {

void ShownArea::set(QSize pixels, bool covers)
{
    std::lock_guard lock(m_mutex);
    m_pixels = pixels;
    m_covers = covers;
}

QSize ShownArea::pictureSize(QSize picture) const
{
    std::lock_guard lock(m_mutex);
    return core::scaledDownInto(picture, m_pixels, m_covers);
}

} // namespace media
