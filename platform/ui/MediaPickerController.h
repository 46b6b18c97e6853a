#pragma once

#include "platform/media/MediaItem.h"
#include "platform/ui/NavigationController.h"

#include <QList>

namespace ui {

class MediaPickerController;
class MediaPickerListController;

// What the music picker reports to its owner: the songs picked (one, as a tap picks it), or a
// cancel. The owner dismisses the picker. Main thread.
class MediaPickerControllerDelegate {
public:
    virtual ~MediaPickerControllerDelegate() = default;
    virtual void mediaPicker_didPickMediaItems(
        MediaPickerController *mediaPicker, const QList<media::MediaItem> &mediaItems)
        = 0;
    virtual void mediaPickerDidCancel(MediaPickerController *mediaPicker) = 0;
};

// The music picker: a screen listing the songs of the user's Music folder
// (media::MusicLibrary) with their titles, lengths and covers, under the title its owner
// gives, with "Cancel" on its bar. A tap on a song picks it. A file that cannot be used is
// still offered, as an item without an asset URL (media::MediaItem says how it tells why).
// Present it modally. Main thread only.
class MediaPickerController : public NavigationController {
    Q_OBJECT
public:
    explicit MediaPickerController(const QString &title, QObject *parent = nullptr);
    ~MediaPickerController() override;

    MediaPickerControllerDelegate *delegate = nullptr;

    // The list of songs.
    MediaPickerListController *songList() const { return m_list; }

    // The reports of the list: a song tapped, "Cancel" tapped.
    void pick(const media::MediaItem &item);
    void cancel();

private:
    MediaPickerListController *m_list = nullptr;
};

} // namespace ui
