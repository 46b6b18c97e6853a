#pragma once

#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PickerRowList.h"
#include "platform/ui/ViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <atomic>
#include <memory>

namespace core {
class SerialQueue;
}

namespace ui {

class BarButtonItem;
class PhotoPickerCell;
class PhotoPickerController;

// One folder's listing inside the photo-library picker: a row for the parent folder, one per
// subfolder and one per file of the picker's media type. Thumbnails and lengths are read on a
// queue of the listing's own and fill the rows as they come; a listing that goes away stops
// the reading. A tap on a folder row browses there, a tap on a file row selects it. The bar
// carries the picker's action button and, on the first listing, "Cancel". Main thread only.
class PhotoPickerListController : public ViewController {
    Q_OBJECT
public:
    PhotoPickerListController(PhotoPickerController *picker, const QString &folder);
    ~PhotoPickerListController() override;

    QString folder() const { return m_folder; }
    QList<PhotoLibrary::Entry> entries() const { return m_entries; }
    CollectionView *collectionView() const { return m_list; }
    BarButtonItem *actionItem() const { return m_action; }
    // What is known of row `row` so far: at least its URL and type.
    LibraryAsset assetAt(int row) const;
    // Whether the row's thumbnail and length have been read.
    bool isDescribed(int row) const { return m_described.contains(row); }
    // The row's cell, scrolled on screen and laid out.
    PhotoPickerCell *cellForRow(int row);
    // A tap on the row.
    void selectRow(int row);

protected:
    void viewDidLoad() override;
    // A folder shown (again) keeps only its own files selected.
    void viewWillAppear(bool animated) override;

private:
    void configure(PhotoPickerCell *cell, int row) const;
    void startDescribing();
    void placeDescription(int row, const LibraryAsset &asset);
    void updateSelection();

    QPointer<PhotoPickerController> m_picker;
    QString m_folder;
    LibraryMediaType m_type;
    QList<PhotoLibrary::Entry> m_entries;
    QHash<int, LibraryAsset> m_described;
    PickerRowList *m_list = nullptr;
    BarButtonItem *m_action = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    std::unique_ptr<core::SerialQueue> m_queue;
};

} // namespace ui
