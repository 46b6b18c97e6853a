#pragma once

#include "dubbing/SoundTrimScreen.h"
#include "platform/core/Geometry.h"
#include "platform/media/MediaItem.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
class SubEventDelegate;

namespace media {
class Asset;
}
namespace ui {
class Button;
class MediaPickerController;
class MediaPickerControllerDelegate;
class ViewController;
} // namespace ui

// The ways a dubbing screen takes a sound other than the microphone: a song of the music
// library, the sound of a video of the photo library, or one of the app's own tracks, each
// then cut on the trim screen, which reports the kept range to the screen (index 10). The
// dubbing screens each own one and pass their source buttons and the pickers' and the track
// browser's reports on to it. Main thread only.
class DubSoundSources {
public:
    // What a screen tells the sources about itself.
    struct Screen {
        // Presents the pickers, the track browser and the trim screen; the sources stop when
        // it goes.
        ui::ViewController *presenter = nullptr;
        // Hears the trim screen's range (10) and the track browser's choice (20).
        SubEventDelegate *delegate = nullptr;
        // Hears the music picker; the screen passes its report on to the sources.
        ui::MediaPickerControllerDelegate *pickerDelegate = nullptr;
        // The end the trim screen is preset to for a chosen sound, in seconds.
        std::function<float(const std::shared_ptr<media::Asset> &sound)> trimEnd;
        // The progress HUD's status while a song's trim screen comes up.
        QString songStatus;
        // Makes the trim screen.
        SoundTrimScreen trimScreen;
    };

    // The trim screen's Apply: the sound it was shown and the range chosen on it, in seconds,
    // with `mode` 0 to keep the range, 1 to cut it out.
    struct TrimmedSound {
        std::shared_ptr<media::Asset> sound;
        float st = 0;
        float et = 0;
        int mode = 0;
    };

    explicit DubSoundSources(Screen screen);

    // The sources' buttons, "Music", "Video" and "Tracks", dark red, in a row across the screen
    // at `y` in `parent`; the screen connects them to its actions.
    struct Buttons {
        ui::Button *music = nullptr;
        ui::Button *film = nullptr;
        ui::Button *track = nullptr;
    };
    static Buttons makeButtons(QWidget *parent, int y);
    // Where a dubbing screen's controls go under its picture: the record button, `recordSize`
    // high, `kRecordGap` below it, and the sources' row `kRowGap` below that.
    static constexpr int kRecordGap = 12;
    static constexpr int kRowGap = 16;
    static int recordTop(const core::Rect &picture) { return int(picture.maxY()) + kRecordGap; }
    static int rowTop(const core::Rect &picture, int recordSize)
    {
        return recordTop(picture) + recordSize + kRowGap;
    }
    // The frame of a screen's picture: `wanted` when the controls fit under it in a content
    // area `contentHeight` high, else shrunk about its horizontal centre until they do, so
    // every control stays on a small screen.
    static core::Rect fittedPicture(const core::Rect &wanted, int recordSize, double contentHeight);

    // The music library's picker; its report comes back through the screen. A song that cannot
    // be used is refused with the reason, and the picker stays for another choice.
    void ondubmusic();
    void mediaPicker_didPickMediaItems(
        ui::MediaPickerController *mediaPicker, const QList<media::MediaItem> &mediaItems);
    void mediaPickerDidCancel(ui::MediaPickerController *mediaPicker);
    // The photo library's picker for videos; a video with sound goes to the trim screen on
    // the picker's own stack, one without is refused.
    void presentPhotoPickerForGroupWithURL(const QUrl &group);
    // The track browser; its choice comes back through the screen (subevent).
    void ontrack();
    // A report the screen's delegate heard: the trim screen's range (10) goes to `trimmed`, the
    // track browser's choice (20) to trackChosen.
    void subevent(const QVariant &sender, int index,
        const std::function<void(const TrimmedSound &sound)> &trimmed);

private:
    void trackChosen(const QString &path);
    // Presents the trim screen on a chosen sound under the progress HUD with `status`, once the
    // sound's file is read.
    void presentTrimScreen(
        const std::shared_ptr<media::Asset> &sound, const QImage &artwork, const QString &status);
    // The trim screen on `sound`, reporting to the screen's delegate; null when the screen has
    // no factory for it.
    ui::ViewController *makeTrimScreen(
        const std::shared_ptr<media::Asset> &sound, const QImage &artwork);

    QPointer<ui::ViewController> m_presenter;
    Screen m_screen;
    // The sound of the trim screen made last: one is shown at a time.
    std::shared_ptr<media::Asset> m_soundOnTrimScreen;
};
