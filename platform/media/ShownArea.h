#pragma once

#include <QSize>

#include <mutex>

namespace media {

// Where a screen shows a player's pictures: an area of so many pixels that a picture either
// fits into whole or covers (its edges cut, or stretched). Set on the main thread as the view
// changes; read by the threads that make the pictures, which then make none larger than the
// area shows. Any thread.
class ShownArea {
public:
    // An empty `pixels` means the area is not known: pictures keep their size.
    void set(QSize pixels, bool covers);
    // `picture` scaled down, keeping its aspect ratio, to what the area shows of it; the
    // picture's own size while the area is unknown or as large.
    QSize pictureSize(QSize picture) const;

private:
    mutable std::mutex m_mutex;
    QSize m_pixels;
    bool m_covers = false;
};

} // namespace media
