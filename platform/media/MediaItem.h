#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

namespace media {

// A song's cover picture, handed out at whatever size a screen asks for.
class MediaItemArtwork {
public:
    MediaItemArtwork() = default;
    explicit MediaItemArtwork(QImage picture);

    bool isNull() const { return m_picture.isNull(); }
    // The size of the picture as the file holds it.
    QSize bounds() const { return m_picture.size(); }
    // The picture scaled to fit inside `size`, keeping its proportions; null without a
    // picture or for an empty size.
    QImage imageWithSize(QSize size) const;

private:
    QImage m_picture;
};

// One song of the music library as the music picker hands it over. An item without an asset
// URL cannot be used, and its owner tells the user so: either the file is no song at all, and
// `unusableReason` says why, or its sound is there but does not decode, as a protected song's
// would not. Songs here are files on this machine, never in a cloud.
struct MediaItem {
    QString title; // the title tag, or the file name without its extension
    double playbackDuration = 0; // seconds; 0 when the file does not say
    QUrl assetURL;
    bool isCloudItem = false;
    MediaItemArtwork artwork; // null when the file carries no picture
    // Why the file is no song, as a sentence for the user ("The file is empty."); empty for a
    // song, and for a file not read yet.
    QString unusableReason;
};

} // namespace media
