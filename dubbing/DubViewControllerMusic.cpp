// The dubbing screen's music: a song of the user's music library or one of the app's own
// tracks, cut to size on the trim screen.

#include "dubbing/DubViewController.h"

#include "dubbing/TrackViewController.h"
#include "editor/DarkNavigation.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"
#include "platform/ui/StatusHud.h"
#include "screens/trim/TrimViewController.h"

namespace {

// Songs' covers are handed to the trim screen at this size.
constexpr int kArtworkSize = 640;

} // namespace

void DubViewController::ondubmusic()
{
    // The preview is paused so it does not play under the picker.
    if (m_vview)
        m_vview->pause();
    auto *picker = new ui::MediaPickerController(core::localizedString(QStringLiteral("Music")));
    picker->delegate = this;
    presentViewController(picker, true);
}

void DubViewController::mediaPicker_didPickMediaItems(
    ui::MediaPickerController *mediaPicker, const QList<media::MediaItem> &mediaItems)
{
    // An empty report is ignored and the picker stays open. Only the first item of a report is
    // used.
    if (mediaItems.isEmpty())
        return;
    const media::MediaItem &item = mediaItems.first();
    // An empty asset URL means the song cannot be read, because it is in the cloud or
    // DRM-protected. The alert returns without dismissing, so the picker stays open for another
    // choice.
    if (item.assetURL.isEmpty()) {
        ui::AlertView::showMessage(QString(),
            item.isCloudItem ? QStringLiteral("The selected song is currently in the iCloud. To "
                                              "use this, download it to your device first.")
                             : QStringLiteral("The selected song is DRM protected."),
            QStringLiteral("OK"));
        return;
    }
    // The trim screen comes once the picker is gone: one screen is presented at a time.
    QPointer<DubViewController> self(this);
    // The sound and its cover are captured by value before the dismissal. The QPointer ensures no
    // trim screen comes if the dubbing screen has gone meanwhile.
    const auto sound = media::Asset::fromFile(item.assetURL.toLocalFile());
    const QImage artwork = item.artwork.imageWithSize(QSize(kArtworkSize, kArtworkSize));
    mediaPicker->dismissViewController(true, [self, sound, artwork] {
        if (self)
            self->presentTrimScreen(sound, artwork);
    });
}

void DubViewController::mediaPickerDidCancel(ui::MediaPickerController *mediaPicker)
{
    mediaPicker->dismissViewController(true);
}

void DubViewController::ontrack()
{
    if (m_vview)
        m_vview->pause();
    // The browser's choice comes back through subevent_index with index 20.
    auto *browser = new TrackViewController;
    browser->delegate = this;
    presentViewController(darkNavigationController(browser, ui::palette::darkRed()), true);
}

void DubViewController::presentTrimScreen(
    const std::shared_ptr<media::Asset> &sound, const QImage &artwork)
{
    auto *trim = new TrimViewController;
    trim->setAsset(sound);
    trim->setDelegate(this);
    trim->img = artwork;
    // The trim end is preset to the video's length.
    trim->et = lengthOfAsset();
    ui::NavigationController *navigation = darkNavigationController(trim, ui::palette::darkRed());
    ui::StatusHud::showWithStatus(core::localizedString(QStringLiteral("Handling")));
    QPointer<DubViewController> self(this);
    // Presentation waits for a later turn of the main queue under the HUD. If the screen is gone
    // by then, the unshown navigation is deleted and the HUD removed; otherwise the HUD goes when
    // the presentation completes.
    core::mainQueue().async([self, navigation] {
        if (!self) {
            delete navigation;
            ui::StatusHud::dismiss();
            return;
        }
        self->presentViewController(navigation, true, [] { ui::StatusHud::dismiss(); });
    });
}
