/*
 * Lists the songs of a folder and reads each one's details on a serial queue owned by the list.
 * Results are posted back to the main queue and cached by row in m_described, and the row is
 * refreshed if it is shown. A shared cancel flag and a QPointer stop queued work from touching a
 * list that is gone. A tap on a row that has not been read yet reads it on the global queue and
 * picks it afterwards.
 */
#include "platform/ui/MediaPickerListController.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/media/MusicLibrary.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PickerRowList.h"
#include "platform/ui/StatusHud.h"

namespace ui {

namespace {

// Covers are made at twice the row's picture so they stay sharp on a double-scale screen.
constexpr QSize kSongCoverSize(120, 120);

} // namespace

// The song paths are read once, here, and fix the row count. The cancel flag is shared so that
// queued tasks holding a copy can still read it after the list is destroyed.
MediaPickerListController::MediaPickerListController(
    MediaPickerController *picker, const QString &folder)
    : m_picker(picker)
    , m_paths(media::MusicLibrary::songPaths(folder))
    , m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
}

MediaPickerListController::~MediaPickerListController()
{
    // The song being read is finished; the rest see the flag and are skipped.
    m_cancelled->store(true);
    // The queue is released only after the flag is set, so tasks still waiting on it return
    // without reading their file.
    m_queue.reset();
}

void MediaPickerListController::viewDidLoad()
{
    QWidget *root = view();
    root->setAutoFillBackground(true);
    root->setPalette(QPalette(Qt::white));
    // The row list asks through callbacks for the row count, for a cell to fill, and for the
    // action on a tap.
    m_list = new PickerRowList(
        root, [this] { return int(m_paths.size()); },
        [this](PhotoPickerCell *cell, int row) { configure(cell, row); },
        [this](int row) { pickRow(row); });

    auto *cancel = new BarButtonItem(core::localizedString(QStringLiteral("Cancel")));
    connect(cancel, &BarButtonItem::triggered, this, [this] {
        if (m_picker)
            m_picker->cancel();
    });
    navigationItem()->setLeftBarButtonItem(cancel);
    startDescribing();
}

PhotoPickerCell *MediaPickerListController::cellForRow(int row)
{
    // Calling view() loads the view first, so m_list exists before it is used.
    view();
    if (row < 0 || row >= m_paths.size())
        return nullptr;
    return m_list->cellForRow(row);
}

void MediaPickerListController::configure(PhotoPickerCell *cell, int row) const
{
    const media::MediaItem item = itemAt(row);
    cell->setTitle(item.title);
    cell->setDetail(
        isDescribed(row) ? PhotoLibrary::durationText(item.playbackDuration) : QString());
    cell->setThumbnail(item.artwork.imageWithSize(kSongCoverSize));
    cell->setSelected(false);
}

media::MediaItem MediaPickerListController::itemAt(int row) const
{
    // A row not yet read falls back to an unread item built from its path. A row past the end gets
    // an empty path.
    return m_described.value(row, media::MusicLibrary::unreadItem(m_paths.value(row)));
}

void MediaPickerListController::pickRow(int row)
{
    if (!m_picker || row < 0 || row >= m_paths.size())
        return;
    if (isDescribed(row)) {
        m_picker->pick(m_described.value(row));
        return;
    }
    // A song tapped before its turn on the queue is read now, as the owner needs all of it: on
    // a worker, since the file may be slow to read, under the busy sign, which holds off other
    // taps meanwhile.
    StatusHud::showWithStatus(core::localizedString(QStringLiteral("Loading...")));
    // The QPointer lets the reply find out whether the list still exists when it arrives.
    const QPointer<MediaPickerListController> self = this;
    core::globalQueue().async([self, row, path = m_paths.at(row)] {
        const media::MediaItem item = media::MusicLibrary::describe(path);
        core::mainQueue().async([self, row, item] {
            // The busy sign is dismissed before the check, so it goes away even if the list is
            // gone.
            StatusHud::dismiss();
            if (!self)
                return;
            // The result is cached, so a later tap on the same row picks it at once.
            self->placeDescription(row, item);
            if (self->m_picker)
                self->m_picker->pick(item);
        });
    });
}

void MediaPickerListController::startDescribing()
{
    // The queue reads one song at a time, in row order.
    m_queue = std::make_unique<core::SerialQueue>("media-picker-list");
    const QPointer<MediaPickerListController> self = this;
    for (int row = 0; row < m_paths.size(); ++row) {
        m_queue->async([self, row, path = m_paths.at(row), cancelled = m_cancelled] {
            // The flag is checked before each read, so songs still waiting are skipped once the
            // list is destroyed.
            if (cancelled->load())
                return;
            const media::MediaItem item = media::MusicLibrary::describe(path);
            core::mainQueue().async([self, row, item] {
                if (self)
                    self->placeDescription(row, item);
            });
        });
    }
}

void MediaPickerListController::placeDescription(int row, const media::MediaItem &item)
{
    m_described.insert(row, item);
    // Only a row on screen is filled now; other rows get the cached description when they are next
    // configured.
    if (PhotoPickerCell *shown = m_list->shownCell(row))
        configure(shown, row);
}

} // namespace ui

#include "moc_MediaPickerListController.cpp"
