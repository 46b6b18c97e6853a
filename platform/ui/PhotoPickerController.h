#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoLibrary.h"

#include <QList>
#include <QUrl>
#include <functional>

namespace ui {

class PhotoPickerListController;

// The photo-library picker: a navigation stack of folder listings of one media type, with
// thumbnails and lengths, a folder's subfolders and its parent to browse elsewhere, a
// selection and a bar button with the action title that hands the selection over. It reports
// through two callbacks: the selection (URLs, then assets) and the finish callback when it is
// closed without a choice; its presenter dismisses it. Screens pushed onto it show on its
// stack. Main thread only.
class PhotoPickerController : public NavigationController {
    Q_OBJECT
public:
    using SelectionHandler
        = std::function<void(const QList<QUrl> &urls, const QList<LibraryAsset> &assets)>;

    // Lists the folder of `group`; an empty URL is the user's Videos or Pictures folder.
    PhotoPickerController(const QUrl &group, LibraryMediaType type, QObject *parent = nullptr);
    ~PhotoPickerController() override;

    LibraryMediaType mediaType() const { return m_type; }
    QString actionTitle() const { return m_actionTitle; }
    void setActionTitle(const QString &title);
    bool allowsMultipleSelection() const { return m_multiple; }
    void setAllowsMultipleSelection(bool allows);
    void setSelectionHandler(SelectionHandler handler) { m_onSelect = std::move(handler); }
    const SelectionHandler &selectionHandler() const { return m_onSelect; }
    void setFinishHandler(std::function<void()> handler) { m_onFinish = std::move(handler); }

    QList<LibraryAsset> selectedAssets() const { return m_selected; }
    bool isSelected(const QUrl &url) const;
    // A tap on an item: it is selected, or deselected when it was; under single selection it
    // replaces whatever was selected before.
    void toggleSelection(const LibraryAsset &asset);
    // Drops from the selection whatever is not among `shown`: the files of the folder the user
    // is looking at, so the action button never hands over a file ticked somewhere else.
    void keepSelectionWithin(const QList<QUrl> &shown);
    // The action button: hands the selection to the selection callback; nothing when empty.
    void finishPicking();
    // Closes without a choice: runs the finish callback.
    void cancel();
    // Shows the listing of another folder on top of the stack.
    void browse(const QString &folder);
    // The listing the picker opened with.
    PhotoPickerListController *rootList() const { return m_root; }

    // Tells the user that the library could not be read.
    static void reportFailure(const QString &error);

signals:
    void selectionChanged();
    void actionTitleChanged();

private:
    LibraryMediaType m_type;
    PhotoPickerListController *m_root = nullptr;
    QString m_actionTitle;
    bool m_multiple = false;
    QList<LibraryAsset> m_selected;
    SelectionHandler m_onSelect;
    std::function<void()> m_onFinish;
};

} // namespace ui
