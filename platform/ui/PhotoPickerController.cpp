/*
 * Holds the picker state that every listing on its stack shares: the media type, the action title,
 * the selection and the two callbacks. Listings call toggleSelection, keepSelectionWithin, browse,
 * finishPicking and cancel, and listen to selectionChanged and actionTitleChanged to refresh their
 * rows and bar button.
 */
#include "platform/ui/PhotoPickerController.h"

#include "platform/core/StringTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PhotoPickerListController.h"

namespace ui {

PhotoPickerController::PhotoPickerController(
    const QUrl &group, LibraryMediaType type, QObject *parent)
    : NavigationController(nullptr, parent)
    , m_type(type)
    , m_actionTitle(core::localizedString(QStringLiteral("Done")))
{
    // The root listing is created and pushed without animation in the constructor, so the stack
    // starts with it and rootList can compare against it.
    m_root = new PhotoPickerListController(this, PhotoLibrary::folderForGroup(group, type));
    pushViewController(m_root, false);
}

PhotoPickerController::~PhotoPickerController() = default;

void PhotoPickerController::setActionTitle(const QString &title)
{
    m_actionTitle = title;
    emit actionTitleChanged();
}

void PhotoPickerController::setAllowsMultipleSelection(bool allows)
{
    m_multiple = allows;
    // Turning multiple selection off keeps only the earliest selected item.
    if (!allows && m_selected.size() > 1) {
        m_selected = m_selected.mid(0, 1);
        emit selectionChanged();
    }
}

bool PhotoPickerController::isSelected(const QUrl &url) const
{
    // Items are matched by URL only.
    return std::any_of(m_selected.begin(), m_selected.end(),
        [&url](const LibraryAsset &asset) { return asset.url == url; });
}

void PhotoPickerController::toggleSelection(const LibraryAsset &asset)
{
    if (isSelected(asset.url)) {
        m_selected.removeIf([&asset](const LibraryAsset &a) { return a.url == asset.url; });
    } else {
        // Under single selection the new item replaces the rest, so at most one stays selected.
        if (!m_multiple)
            m_selected.clear();
        m_selected.append(asset);
    }
    emit selectionChanged();
}

void PhotoPickerController::keepSelectionWithin(const QList<QUrl> &shown)
{
    const qsizetype dropped = m_selected.removeIf(
        [&shown](const LibraryAsset &asset) { return !shown.contains(asset.url); });
    // The signal is emitted only when something was actually removed.
    if (dropped > 0)
        emit selectionChanged();
}

void PhotoPickerController::finishPicking()
{
    // Does nothing when nothing is selected or no callback is set.
    if (m_selected.isEmpty() || !m_onSelect)
        return;
    QList<QUrl> urls;
    for (const LibraryAsset &asset : std::as_const(m_selected))
        urls.append(asset.url);
    // The handler may push a screen or dismiss the picker; it gets copies.
    const SelectionHandler handler = m_onSelect;
    handler(urls, m_selected);
}

void PhotoPickerController::cancel()
{
    if (m_onFinish) {
        // Called through a copy for the same reason as in finishPicking.
        const std::function<void()> handler = m_onFinish;
        handler();
    }
}

void PhotoPickerController::browse(const QString &folder)
{
    // Each new listing shares this picker's selection and is pushed with animation.
    pushViewController(new PhotoPickerListController(this, folder), true);
}

void PhotoPickerController::reportFailure(const QString &error)
{
    // Static, so a failure can be shown without a picker instance.
    AlertView::showMessage(core::localizedString(QStringLiteral("Error")), error,
        core::localizedString(QStringLiteral("OK")));
}

} // namespace ui

#include "moc_PhotoPickerController.cpp"
