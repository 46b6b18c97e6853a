/*
 * Shows one folder's listing. The constructor reads the entries at once, and viewDidLoad builds
 * the row list, the bar buttons and the connections to the picker, then starts a serial queue that
 * describes each media row. Results come back on the main queue into m_described, keyed by row,
 * and refill any cell on screen. assetAt, configure and updateSelection all read from m_described.
 * A shared flag set in the destructor stops tasks that have not started yet.
 */
#include "platform/ui/PhotoPickerListController.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PickerRowList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace ui {

namespace {

// Thumbnails are read at twice the row's picture so they stay sharp on a double-scale screen.
constexpr QSize kThumbnailSize(120, 120);

QImage folderPicture(QStyle::StandardPixmap kind)
{
    // The style's icon, rendered at the thumbnail size, stands in for folder and parent rows.
    return QApplication::style()->standardIcon(kind).pixmap(kThumbnailSize).toImage();
}

QString folderTitle(const QString &folder)
{
    const QString name = QDir(folder).dirName();
    // dirName is empty for a root such as "/", so the whole path becomes the title.
    return name.isEmpty() ? folder : name;
}

} // namespace

PhotoPickerListController::PhotoPickerListController(
    PhotoPickerController *picker, const QString &folder)
    : m_picker(picker)
    , m_folder(folder)
    , m_type(picker->mediaType())
    , m_entries(PhotoLibrary::entries(folder, picker->mediaType()))
    , m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
    setTitle(folderTitle(folder));
}

PhotoPickerListController::~PhotoPickerListController()
{
    // The reading in progress finishes its one file; the rest see the flag and skip.
    m_cancelled->store(true);
    m_queue.reset();
}

void PhotoPickerListController::viewDidLoad()
{
    QWidget *root = view();
    root->setAutoFillBackground(true);
    root->setPalette(QPalette(Qt::white));
    // The list asks for the row count and each row's content, and reports taps, all through these
    // three callbacks.
    m_list = new PickerRowList(
        root, [this] { return int(m_entries.size()); },
        [this](PhotoPickerCell *cell, int row) { configure(cell, row); },
        [this](int row) { selectRow(row); });

    m_action = new BarButtonItem(m_picker->actionTitle(), BarButtonItem::Style::Done);
    // Starts enabled when a selection already exists, including one made on another listing.
    m_action->setEnabled(!m_picker->selectedAssets().isEmpty());
    connect(m_action, &BarButtonItem::triggered, m_picker, &PhotoPickerController::finishPicking);
    navigationItem()->setRightBarButtonItem(m_action);
    // Only the first listing gets Cancel; pushed listings go back instead.
    if (m_picker->rootList() == this) {
        auto *cancel = new BarButtonItem(core::localizedString(QStringLiteral("Cancel")));
        connect(cancel, &BarButtonItem::triggered, m_picker, &PhotoPickerController::cancel);
        navigationItem()->setLeftBarButtonItem(cancel);
    }
    connect(m_picker, &PhotoPickerController::selectionChanged, this,
        &PhotoPickerListController::updateSelection);
    connect(m_picker, &PhotoPickerController::actionTitleChanged, this,
        [this] { m_action->setTitle(m_picker->actionTitle()); });
    // Reading starts only once the view loads, so a listing that is never shown reads nothing.
    startDescribing();
}

void PhotoPickerListController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The picker is held by QPointer and may already be gone.
    if (!m_picker)
        return;
    QList<QUrl> shown;
    for (const PhotoLibrary::Entry &entry : std::as_const(m_entries)) {
        if (entry.kind == PhotoLibrary::Entry::Kind::Media)
            shown.append(QUrl::fromLocalFile(entry.path));
    }
    // For example, a file ticked in /a is dropped when the /b listing appears, and a file ticked
    // in /b is dropped on returning to /a.
    m_picker->keepSelectionWithin(shown);
}

LibraryAsset PhotoPickerListController::assetAt(int row) const
{
    // A described row gives the full asset; otherwise only its URL and type, with duration -1 and
    // a null thumbnail.
    if (m_described.contains(row))
        return m_described.value(row);
    LibraryAsset asset;
    asset.url = QUrl::fromLocalFile(m_entries.value(row).path);
    asset.mediaType = m_type;
    return asset;
}

void PhotoPickerListController::configure(PhotoPickerCell *cell, int row) const
{
    const PhotoLibrary::Entry entry = m_entries.value(row);
    switch (entry.kind) {
    case PhotoLibrary::Entry::Kind::Parent:
        cell->setTitle(QStringLiteral(".."));
        cell->setDetail({});
        cell->setThumbnail(folderPicture(QStyle::SP_FileDialogToParent));
        cell->setSelected(false);
        return;
    case PhotoLibrary::Entry::Kind::Folder:
        cell->setTitle(QFileInfo(entry.path).fileName());
        cell->setDetail({});
        cell->setThumbnail(folderPicture(QStyle::SP_DirIcon));
        cell->setSelected(false);
        return;
    case PhotoLibrary::Entry::Kind::Media:
        break;
    }
    const LibraryAsset asset = assetAt(row);
    cell->setTitle(QFileInfo(entry.path).fileName());
    // The detail stays empty until a video is described, and always for photos, since
    // durationText(-1) is empty.
    cell->setDetail(PhotoLibrary::durationText(asset.duration));
    cell->setThumbnail(asset.thumbnail);
    cell->setSelected(m_picker && m_picker->isSelected(asset.url));
}

PhotoPickerCell *PhotoPickerListController::cellForRow(int row)
{
    // Calling view() forces viewDidLoad, so m_list exists before use.
    view();
    return m_list->cellForRow(row);
}

void PhotoPickerListController::selectRow(int row)
{
    // Out-of-range rows are ignored.
    if (!m_picker || row < 0 || row >= m_entries.size())
        return;
    const PhotoLibrary::Entry entry = m_entries.at(row);
    if (entry.kind == PhotoLibrary::Entry::Kind::Media)
        m_picker->toggleSelection(assetAt(row));
    else
        m_picker->browse(entry.path);
}

void PhotoPickerListController::startDescribing()
{
    // Tasks run one at a time in row order.
    m_queue = std::make_unique<core::SerialQueue>("photo-picker-list");
    // Checked on the main queue, so results for a listing deleted meanwhile are dropped.
    const QPointer<PhotoPickerListController> self = this;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).kind != PhotoLibrary::Entry::Kind::Media)
            continue;
        m_queue->async(
            [self, row, path = m_entries.at(row).path, type = m_type, cancelled = m_cancelled] {
                if (cancelled->load())
                    return;
                const LibraryAsset asset = PhotoLibrary::describe(path, type, kThumbnailSize);
                core::mainQueue().async([self, row, asset] {
                    if (self)
                        self->placeDescription(row, asset);
                });
            });
    }
}

void PhotoPickerListController::placeDescription(int row, const LibraryAsset &asset)
{
    // Stored even when the row is off screen, so configure finds it later.
    m_described.insert(row, asset);
    if (PhotoPickerCell *shown = m_list->shownCell(row))
        configure(shown, row);
}

void PhotoPickerListController::updateSelection()
{
    m_action->setEnabled(!m_picker->selectedAssets().isEmpty());
    for (QWidget *shown : m_list->visibleCells()) {
        // The cast holds because makeCell only ever creates PhotoPickerCell rows.
        auto *pickerCell = static_cast<PhotoPickerCell *>(shown);
        const int row = m_list->indexOfCell(shown);
        // Parent and folder rows never show as selected.
        pickerCell->setSelected(m_entries.value(row).kind == PhotoLibrary::Entry::Kind::Media
            && m_picker->isSelected(assetAt(row).url));
    }
}

} // namespace ui

#include "moc_PhotoPickerListController.cpp"
