// The dubbing screen's chosen sounds: a song, a video's sound or a built-in track, cut to size
// on the trim screen and exported as the new sound.

#include "dubbing/DubViewController.h"

#include "dubbing/DubRules.h"
#include "engine/TrimHelpers.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/StatusHud.h"

#include <QFile>

namespace {

// Gives the asset's duration in seconds as a float, and 0 for a null asset, so callers can ask
// before any video is loaded.
float secondsOf(const std::shared_ptr<media::Asset> &asset)
{
    return asset ? static_cast<float>(asset->duration().seconds()) : 0.0f;
}

} // namespace

// Builds the settings DubSoundSources runs on, with this controller as presenter, delegate and
// picker delegate. The trimEnd lambda ignores the sound it is given and returns the video's
// length: a 90 s song over a 30 s video gets a trim end of 30.
DubSoundSources::Screen DubViewController::soundSourceScreen(SoundTrimScreen trimScreen)
{
    DubSoundSources::Screen screen;
    screen.presenter = this;
    screen.delegate = this;
    screen.pickerDelegate = this;
    // A chosen sound is cut to the video's length at most.
    screen.trimEnd = [this](const std::shared_ptr<media::Asset> &) { return lengthOfAsset(); };
    screen.songStatus = QStringLiteral("Handling");
    screen.trimScreen = std::move(trimScreen);
    return screen;
}

float DubViewController::lengthOfAsset() const
{
    return secondsOf(asset);
}

// Pauses the video view, if there is one, before handing over to the shared source logic. ontrack
// and presentPhotoPickerForGroupWithURL do the same.
void DubViewController::ondubmusic()
{
    if (m_vview)
        m_vview->pause();
    m_sources.ondubmusic();
}

void DubViewController::mediaPicker_didPickMediaItems(
    ui::MediaPickerController *mediaPicker, const QList<media::MediaItem> &mediaItems)
{
    m_sources.mediaPicker_didPickMediaItems(mediaPicker, mediaItems);
}

void DubViewController::mediaPickerDidCancel(ui::MediaPickerController *mediaPicker)
{
    m_sources.mediaPickerDidCancel(mediaPicker);
}

void DubViewController::ontrack()
{
    if (m_vview)
        m_vview->pause();
    m_sources.ontrack();
}

void DubViewController::ondubfilm()
{
    // An empty URL asks for the picker without a particular group.
    presentPhotoPickerForGroupWithURL(QUrl());
}

void DubViewController::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    if (m_vview)
        m_vview->pause();
    m_sources.presentPhotoPickerForGroupWithURL(group);
}

void DubViewController::subevent_index(const QVariant &sender, int index)
{
    // DubSoundSources reads the event and calls back with the chosen piece, which is then exported
    // by trimChosenSound.
    m_sources.subevent(sender, index,
        [this](const DubSoundSources::TrimmedSound &trim) { trimChosenSound(trim); });
}

void DubViewController::trimChosenSound(const DubSoundSources::TrimmedSound &trim)
{
    // Flips between 0 and 1 on each call (0→1→0), so consecutive cuts write in turn to oaname(1)
    // and oaname(0).
    aonum = 1 - aonum;
    const QString path = oaname(aonum);
    // Deletes any old file first, so the QFile::exists check in `finished` can only see this
    // export's output.
    QFile::remove(path);
    core::consoleLog(QStringLiteral("start %1").arg(path));
    // The start and end the user chose are limited by dubrules::limitedRange, given both the
    // video's length and the sound's own length.
    const dubrules::SoundRange range = dubrules::limitedRange(
        trim.st, trim.et, trim.mode, lengthOfAsset(), secondsOf(trim.sound));

    ui::StatusHud::showWithStatus(core::localizedString(QStringLiteral("Trimming")));
    // A guarded pointer, so a controller destroyed before the export ends is not touched; the HUD
    // is still dismissed.
    QPointer<DubViewController> self(this);
    auto progress = [](float value) {
        core::consoleLog(QString::asprintf("%f\n", value));
        ui::StatusHud::showWithStatus(QString::asprintf("%.1f%%", value * 100));
    };
    // The new sound is taken only when the exporter reports it written and the file is really
    // there; anything else keeps the previous sound.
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
    // A non-zero result is handled here as a failure to start: the HUD is removed and the previous
    // sound stays.
    if (exportTrimmedAudio(trim.sound, trim.mode, path, progress, finished, range.start, range.end)
        != 0) {
        ui::StatusHud::dismiss();
        keepPreviousSound();
    }
}
