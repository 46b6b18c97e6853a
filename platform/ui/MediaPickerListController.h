#pragma once

#include "platform/media/MediaItem.h"
#include "platform/ui/ViewController.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <memory>

namespace core {
class SerialQueue;
}

namespace ui {

class MediaPickerController;
class PhotoPickerCell;
class PickerRowList;

// The music picker's list: a row per song of a folder and the folders below it, with its
// cover, title and length. Rows first show the file's name; the songs are read on a queue of
// the list's own and fill their rows as they come, and a list that goes away stops the
// reading. A tap on a row picks its song, once read (a song not read yet is read on a worker
// under the busy sign); "Cancel" on the bar cancels. Main thread only.
class MediaPickerListController : public ViewController {
    Q_OBJECT
public:
    MediaPickerListController(MediaPickerController *picker, const QString &folder);
    ~MediaPickerListController() override;

    QStringList songPaths() const { return m_paths; }
    // Whether the row's song has been read.
    bool isDescribed(int row) const { return m_described.contains(row); }
    // The row's cell, scrolled on screen and laid out; null for a row that does not exist.
    PhotoPickerCell *cellForRow(int row);

protected:
    void viewDidLoad() override;

private:
    void configure(PhotoPickerCell *cell, int row) const;
    media::MediaItem itemAt(int row) const;
    void pickRow(int row);
    void startDescribing();
    void placeDescription(int row, const media::MediaItem &item);

    QPointer<MediaPickerController> m_picker;
    QStringList m_paths;
    QHash<int, media::MediaItem> m_described;
    PickerRowList *m_list = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    std::unique_ptr<core::SerialQueue> m_queue;
};

} // namespace ui
