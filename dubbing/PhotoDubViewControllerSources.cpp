// The photo dubbing screen's chosen sounds: a song, a video's sound or a built-in track, cut on
// the trim screen; the kept piece becomes the movie's sound.

#include "dubbing/PhotoDubViewController.h"

#include "dubbing/DubRules.h"
#include "engine/TrimHelpers.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/StatusHud.h"

#include <QFile>

// The trim end is the sound's own full length, 0 for a null sound. A 200 s song opens on the trim
// screen running 0 to 200.
DubSoundSources::Screen PhotoDubViewController::soundSourceScreen(SoundTrimScreen trimScreen)
{
    DubSoundSources::Screen screen;
    screen.presenter = this;
    screen.delegate = this;
    screen.pickerDelegate = this;
    // No video limits the sound: the trim screen starts with the whole of it.
    screen.trimEnd = [](const std::shared_ptr<media::Asset> &sound) {
        return sound ? static_cast<float>(sound->duration().seconds()) : 0.0f;
    };
    screen.songStatus = QStringLiteral("Handling...");
    screen.trimScreen = std::move(trimScreen);
    return screen;
}

void PhotoDubViewController::ondubmusic()
{
    // Forwards directly; there is no video to pause on this screen.
    m_sources.ondubmusic();
}

void PhotoDubViewController::mediaPicker_didPickMediaItems(
    ui::MediaPickerController *mediaPicker, const QList<media::MediaItem> &mediaItems)
{
    m_sources.mediaPicker_didPickMediaItems(mediaPicker, mediaItems);
}

void PhotoDubViewController::mediaPickerDidCancel(ui::MediaPickerController *mediaPicker)
{
    m_sources.mediaPickerDidCancel(mediaPicker);
}

void PhotoDubViewController::ontrack()
{
    m_sources.ontrack();
}

void PhotoDubViewController::ondubfilm()
{
    presentPhotoPickerForGroupWithURL(QUrl());
}

void PhotoDubViewController::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    m_sources.presentPhotoPickerForGroupWithURL(group);
}

void PhotoDubViewController::subevent_index(const QVariant &sender, int index)
{
    m_sources.subevent(sender, index,
        [this](const DubSoundSources::TrimmedSound &trim) { trimChosenSound(trim); });
}

void PhotoDubViewController::trimChosenSound(const DubSoundSources::TrimmedSound &trim)
{
    // Writes to oaname(0), the file a recording uses, so the cut sound replaces any recorded
    // voice.
    const QString path = oaname(0);
    // Removing the old file first makes the exists check in `finished` refer to this export only.
    QFile::remove(path);
    core::consoleLog(QStringLiteral("start %1").arg(path));
    // The kept piece's length, from the chosen start, end and mode and the sound's full length,
    // becomes the picture's length in finishMovie.
    const double kept
        = dubrules::keptLength(trim.st, trim.et, trim.mode, trim.sound->duration().seconds());

    ui::StatusHud::showWithStatus(core::localizedString(QStringLiteral("Reversing")));
    QPointer<PhotoDubViewController> self(this);
    auto progress = [](float value) {
        core::consoleLog(QString::asprintf("%f\n", value));
        ui::StatusHud::showWithStatus(QString::asprintf("%.1f%%", value * 100));
    };
    // On success the movie is made from the exported sound. On failure the user is told. If the
    // controller is gone, nothing happens.
    auto finished = [self, path, kept](bool written) {
        ui::StatusHud::dismiss();
        core::consoleLog(QStringLiteral("finish"));
        if (!self)
            return;
        if (written && QFile::exists(path))
            self->finishMovie(kept);
        else
            alertFailure();
    };
    // The trim screen's start and end are passed as they are, with no video length to limit them.
    if (exportTrimmedAudio(trim.sound, trim.mode, path, progress, finished, trim.st, trim.et)
        != 0) {
        ui::StatusHud::dismiss();
        alertFailure();
    }
}
