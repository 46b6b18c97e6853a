/*
 * Wraps the song list in a navigation stack and passes the list's pick and cancel reports on to
 * the delegate.
 */
#include "platform/ui/MediaPickerController.h"

#include "platform/core/Paths.h"
#include "platform/ui/MediaPickerListController.h"

namespace ui {

MediaPickerController::MediaPickerController(const QString &title, QObject *parent)
    : NavigationController(nullptr, parent)
{
    setTitle(title);
    // The list reads the Music folder and becomes the root screen, pushed without animation.
    m_list = new MediaPickerListController(this, core::musicDirectory());
    m_list->setTitle(title);
    pushViewController(m_list, false);
}

MediaPickerController::~MediaPickerController() = default;

void MediaPickerController::pick(const media::MediaItem &item)
{
    // With no delegate set, a pick or cancel is dropped.
    if (delegate)
        delegate->mediaPicker_didPickMediaItems(this, {item});
}

void MediaPickerController::cancel()
{
    if (delegate)
        delegate->mediaPickerDidCancel(this);
}

} // namespace ui

#include "moc_MediaPickerController.cpp"
