/*
 * Offers three sources of sound for a dubbing screen: songs from the media library, the audio of a
 * library video, and stored tracks. Each ends in a trim screen built by the screen's `trimScreen`
 * factory. The sound handed to that factory is remembered in `m_soundOnTrimScreen`, and subevent
 * 10 pairs it with the trim screen's st/et/mode properties. Subevent 20 brings a chosen track's
 * path. Every presentation checks `m_presenter`, and callbacks that run later hold it through a
 * QPointer. makeButtons and fittedPicture lay out the three buttons and shrink the picture above
 * them.
 */
#include "dubbing/DubSoundSources.h"

#include "dubbing/TrackViewController.h"
#include "editor/DarkNavigation.h"
#include "editor/SubEventDelegate.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/media/Asset.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/StatusHud.h"

#include <algorithm>
#include <cmath>

namespace {

// Songs' covers are handed to the trim screen at this size.
constexpr int kArtworkSize = 640;
constexpr int kButtonHeight = 32;
constexpr int kButtonGap = 12;

// The buttons share one style; a disabled button shows a grey title.
ui::Button *sourceButton(QWidget *parent, const QString &title)
{
    auto *button = new ui::Button(parent);
    button->setTitle(core::localizedString(title));
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(140, 140, 140), ui::Button::State::Disabled);
    button->setBackgroundColor(ui::palette::darkRed());
    button->setCornerRadius(5);
    return button;
}

} // namespace

DubSoundSources::Buttons DubSoundSources::makeButtons(QWidget *parent, int y)
{
    Buttons buttons;
    buttons.music = sourceButton(parent, QStringLiteral("Music"));
    buttons.film = sourceButton(parent, QStringLiteral("Video"));
    buttons.track = sourceButton(parent, QStringLiteral("Tracks"));
    // Three equal widths share the screen with four gaps. For example, 375 points give (375 - 48)
    // / 3 = 109, with buttons at x 12, 133 and 254.
    const int width = (int(ui::Device::current().bounds.width) - 4 * kButtonGap) / 3;
    int x = kButtonGap;
    for (ui::Button *button : {buttons.music, buttons.film, buttons.track}) {
        button->setGeometry(x, y, width, kButtonHeight);
        x += width + kButtonGap;
    }
    return buttons;
}

core::Rect DubSoundSources::fittedPicture(
    const core::Rect &wanted, int recordSize, double contentHeight)
{
    // The height taken below the picture: the record control with its gap, a row gap, and the
    // button row with its gap.
    const double below = kRecordGap + recordSize + kRowGap + kButtonHeight + kButtonGap;
    const double height = std::floor(contentHeight - below - wanted.y());
    // A picture that already fits, or that would have no room at all, is kept as wanted.
    if (height >= wanted.height() || height <= 0)
        return wanted;
    // The picture shrinks to the free height, keeps its aspect and is centred. For example,
    // 300x200 at y 50 with content 400 and 170 below gives 270x180 at x + 15.
    const double width = std::floor(wanted.width() * height / wanted.height());
    return {wanted.x() + std::floor((wanted.width() - width) / 2), wanted.y(), width, height};
}

DubSoundSources::DubSoundSources(Screen screen)
    : m_presenter(screen.presenter)
    , m_screen(std::move(screen))
{
}

void DubSoundSources::ondubmusic()
{
    // Nothing is presented once the presenting screen is gone.
    if (!m_presenter)
        return;
    auto *picker = new ui::MediaPickerController(core::localizedString(QStringLiteral("Music")));
    picker->delegate = m_screen.pickerDelegate;
    m_presenter->presentViewController(picker, true);
}

void DubSoundSources::mediaPicker_didPickMediaItems(
    ui::MediaPickerController *mediaPicker, const QList<media::MediaItem> &mediaItems)
{
    // An empty pick is ignored; only the first item is used.
    if (mediaItems.isEmpty())
        return;
    const media::MediaItem &item = mediaItems.first();
    // A song refused leaves the picker up, for the user to pick another.
    if (!item.unusableReason.isEmpty()) {
        ui::AlertView::showMessage(
            core::localizedString(QStringLiteral("This song cannot be used.")), item.unusableReason,
            core::localizedString(QStringLiteral("OK")));
        return;
    }
    // An item without an asset URL is either in the cloud or protected, and the alert says which.
    if (item.assetURL.isEmpty()) {
        ui::AlertView::showMessage(QString(),
            item.isCloudItem ? QStringLiteral("The selected song is currently in the iCloud. To "
                                              "use this, download it to your device first.")
                             : QStringLiteral("The selected song is DRM protected."),
            QStringLiteral("OK"));
        return;
    }
    // The trim screen comes once the picker is gone: one screen is presented at a time.
    QPointer<ui::ViewController> presenter(m_presenter);
    const auto sound = media::Asset::fromFile(item.assetURL.toLocalFile());
    const QImage artwork = item.artwork.imageWithSize(QSize(kArtworkSize, kArtworkSize));
    mediaPicker->dismissViewController(true, [this, presenter, sound, artwork] {
        if (presenter)
            presentTrimScreen(sound, artwork, m_screen.songStatus);
    });
}

void DubSoundSources::mediaPickerDidCancel(ui::MediaPickerController *mediaPicker)
{
    // Cancelling only dismisses the picker.
    mediaPicker->dismissViewController(true);
}

void DubSoundSources::ontrack()
{
    if (!m_presenter)
        return;
    // The track browser reports to the screen's delegate, and a chosen path comes back here as
    // subevent 20.
    auto *browser = new TrackViewController;
    browser->delegate = m_screen.delegate;
    m_presenter->presentViewController(
        darkNavigationController(browser, ui::palette::darkRed()), true);
}

void DubSoundSources::trackChosen(const QString &path)
{
    // Tracks carry no artwork and show the "Handling" status while loading.
    presentTrimScreen(media::Asset::fromFile(path), QImage(), QStringLiteral("Handling"));
}

void DubSoundSources::subevent(const QVariant &sender, int index,
    const std::function<void(const TrimmedSound &sound)> &trimmed)
{
    // Only indexes 10 (trim result) and 20 (track path) are handled.
    if (index == 10) {
        // The trim screen's result is in its properties while its report lasts.
        const QObject *trimScreen = sender.value<QObject *>();
        // A result is passed on only when there is both a sender and a remembered sound.
        if (trimScreen && m_soundOnTrimScreen)
            trimmed({m_soundOnTrimScreen, trimScreen->property("st").toFloat(),
                trimScreen->property("et").toFloat(), trimScreen->property("mode").toInt()});
    } else if (index == 20) {
        trackChosen(sender.toString());
    }
}

void DubSoundSources::presentTrimScreen(
    const std::shared_ptr<media::Asset> &sound, const QImage &artwork, const QString &status)
{
    // Without a presenter or a factory, nothing happens and no HUD is shown.
    if (!m_presenter || !m_screen.trimScreen)
        return;
    ui::StatusHud::showWithStatus(core::localizedString(status));
    // The sound's file is opened on a worker; the trim screen then finds what it needs read.
    QPointer<ui::ViewController> presenter(m_presenter);
    // Loading finishes off the main thread, so the rest hops to the main queue before touching any
    // view.
    sound->loadValuesAsynchronously([this, presenter, sound, artwork] {
        core::mainQueue().async([this, presenter, sound, artwork] {
            // The sources belong to the presenting screen: while it is there, so are they.
            ui::ViewController *trim = presenter ? makeTrimScreen(sound, artwork) : nullptr;
            // With no trim screen, the HUD goes at once; otherwise it goes once presentation
            // completes.
            if (!trim) {
                ui::StatusHud::dismiss();
                return;
            }
            presenter->presentViewController(darkNavigationController(trim, ui::palette::darkRed()),
                true, [] { ui::StatusHud::dismiss(); });
        });
    });
}

void DubSoundSources::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    if (!m_presenter)
        return;
    // Videos only, one at a time, under a dark red navigation bar.
    auto *picker = new ui::PhotoPickerController(group, ui::LibraryMediaType::Videos);
    ui::NavigationBar *bar = picker->navigationBar();
    bar->setTranslucent(false);
    bar->setBarTintColor(ui::palette::darkRed());
    bar->setTintColor(Qt::white);
    bar->setBarStyle(ui::NavigationBar::Style::Black);
    picker->setActionTitle(QStringLiteral("Upload"));
    picker->setAllowsMultipleSelection(false);
    QPointer<ui::ViewController> presenter(m_presenter);
    QPointer<ui::PhotoPickerController> weakPicker(picker);
    picker->setSelectionHandler([this, presenter, weakPicker](
                                    const QList<QUrl> &urls, const QList<ui::LibraryAsset> &) {
        // Both the presenter and the picker must still exist.
        if (!presenter || !weakPicker || urls.isEmpty())
            return;
        const auto video = media::Asset::fromFile(urls.first().toLocalFile());
        // A video without an audio track is refused with an alert, and the picker stays open.
        if (video->tracksWithMediaType(media::MediaType::Audio).empty()) {
            ui::AlertView::showMessage(QString(),
                core::localizedString(QStringLiteral("Please select a record with audio track.")),
                core::localizedString(QStringLiteral("OK")));
            return;
        }
        core::consoleLog(QString::asprintf("duration=%f\n", video->duration().seconds()));
        // The trim screen is pushed onto the picker's own navigation, not presented.
        if (ui::ViewController *trim = makeTrimScreen(video, QImage()))
            weakPicker->pushViewController(trim, true);
    });
    // Finishing dismisses the picker from the presenter, if the presenter is still there.
    picker->setFinishHandler([presenter] {
        if (presenter)
            presenter->dismissViewController(true);
    });
    m_presenter->presentViewController(picker, true);
}

ui::ViewController *DubSoundSources::makeTrimScreen(
    const std::shared_ptr<media::Asset> &sound, const QImage &artwork)
{
    if (!m_screen.trimScreen)
        return nullptr;
    // Each new trim screen replaces the remembered sound, so subevent 10 pairs the result with the
    // latest trim screen's sound.
    m_soundOnTrimScreen = sound;
    // The trim end is computed for each sound by the screen's `trimEnd` function.
    return m_screen.trimScreen({sound, m_screen.trimEnd(sound), artwork}, m_screen.delegate);
}
