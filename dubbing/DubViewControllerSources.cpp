// The dubbing screen's chosen sounds: a video's sound from the photo library, cut to size on
// the trim screen and exported as the new sound.

#include "dubbing/DubViewController.h"

#include "dubbing/DubRules.h"
#include "engine/TrimHelpers.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/StatusHud.h"
#include "screens/trim/TrimViewController.h"

#include <QFile>

namespace {

float secondsOf(const std::shared_ptr<media::Asset> &asset)
{
    return asset ? static_cast<float>(asset->duration().seconds()) : 0.0f;
}

} // namespace

float DubViewController::lengthOfAsset() const
{
    return secondsOf(asset);
}

void DubViewController::ondubfilm()
{
    presentPhotoPickerForGroupWithURL(QUrl());
}

void DubViewController::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    if (m_vview)
        m_vview->pause();
    auto *picker = new ui::PhotoPickerController(group, ui::LibraryMediaType::Videos);
    ui::NavigationBar *bar = picker->navigationBar();
    bar->setTranslucent(false);
    bar->setBarTintColor(ui::palette::darkRed());
    bar->setTintColor(Qt::white);
    bar->setBarStyle(ui::NavigationBar::Style::Black);
    picker->setActionTitle(QStringLiteral("Upload"));
    picker->setAllowsMultipleSelection(false);
    QPointer<DubViewController> self(this);
    QPointer<ui::PhotoPickerController> weakPicker(picker);
    picker->setSelectionHandler([self, weakPicker](
                                    const QList<QUrl> &urls, const QList<ui::LibraryAsset> &) {
        if (!self || !weakPicker || urls.isEmpty())
            return;
        const auto video = media::Asset::fromFile(urls.first().toLocalFile());
        if (video->tracksWithMediaType(media::MediaType::Audio).empty()) {
            ui::AlertView::showMessage(QString(),
                core::localizedString(QStringLiteral("Please select a record with audio track.")),
                core::localizedString(QStringLiteral("OK")));
            return;
        }
        core::consoleLog(QString::asprintf("duration=%f\n", video->duration().seconds()));
        auto *trim = new TrimViewController;
        trim->setAsset(video);
        trim->setDelegate(self.data());
        trim->et = self->lengthOfAsset();
        weakPicker->pushViewController(trim, true);
    });
    picker->setFinishHandler([self] {
        if (self)
            self->dismissViewController(true);
    });
    presentViewController(picker, true);
}

void DubViewController::subevent_index(const QVariant &sender, int index)
{
    if (index == 10) {
        if (QObject *trimScreen = sender.value<QObject *>())
            trimChosenSound(trimScreen);
    } else if (index == 20) {
        presentTrimScreen(media::Asset::fromFile(sender.toString()), QImage());
    }
}

void DubViewController::trimChosenSound(QObject *trimScreen)
{
    auto *trim = qobject_cast<TrimViewController *>(trimScreen);
    if (!trim || !trim->asset)
        return;
    aonum = 1 - aonum;
    const QString path = oaname(aonum);
    QFile::remove(path);
    core::consoleLog(QStringLiteral("start %1").arg(path));
    const dubrules::SoundRange range = dubrules::limitedRange(
        trim->st, trim->et, trim->mode, lengthOfAsset(), secondsOf(trim->asset));

    ui::StatusHud::showWithStatus(core::localizedString(QStringLiteral("Trimming")));
    QPointer<DubViewController> self(this);
    auto progress = [](float value) {
        core::consoleLog(QString::asprintf("%f\n", value));
        ui::StatusHud::showWithStatus(QString::asprintf("%.1f%%", value * 100));
    };
    auto finished = [self, path](bool written) {
        ui::StatusHud::dismiss();
        core::consoleLog(QStringLiteral("finish"));
        if (!self)
            return;
        if (written && QFile::exists(path))
            self->takeNewSound();
        else
            self->keepPreviousSound();
    };
    if (exportTrimmedAudio(
            trim->asset, trim->mode, path, progress, finished, range.start, range.end)
        != 0) {
        ui::StatusHud::dismiss();
        keepPreviousSound();
    }
}
