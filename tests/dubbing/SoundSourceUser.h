#pragma once

#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/ViewController.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

#include <QString>
#include <QTemporaryDir>
#include <optional>

class TrimViewController;

namespace ui {
class Button;
}

// A user taking a sound on a dubbing screen from one of its sources, up to the trim screen,
// all through the window.
struct SoundSourceButtons {
    ui::ViewController *screen = nullptr; // presents the pickers and the trim screen
    ui::Button *music = nullptr;
    ui::Button *film = nullptr;
    ui::Button *track = nullptr;
};
// One way to the trim screen holding the late tone; fails the running test when a step does.
using SoundSource = void (*)(const SoundSourceButtons &buttons);
// The video "late-tone.mp4" of the Videos folder.
void fromTheLibrarysVideo(const SoundSourceButtons &buttons);
// The song "late-tone" of the Music folder.
void fromTheMusicLibrary(const SoundSourceButtons &buttons);
// The first track of the first category of the built-in tracks.
void fromTheBuiltInTracks(const SoundSourceButtons &buttons);

// The cell of `list` titled `title`, once the list shows it; null when it never does.
template <typename List> ui::PhotoPickerCell *cellTitled(List *list, const QString &title)
{
    ui::PhotoPickerCell *found = nullptr;
    testsupport::runEventsUntil([&] {
        for (int row = 0; !found && row < 6; ++row) {
            ui::PhotoPickerCell *cell = list->cellForRow(row);
            found = cell && cell->title() == title ? cell : nullptr;
        }
        return found != nullptr;
    });
    return found;
}

// The navigation controller of type T the screen presents, once its top screen shows; null
// when none comes.
template <typename T> T *presentedBy(ui::ViewController *screen)
{
    T *found = nullptr;
    testsupport::runEventsUntil([&] {
        found = qobject_cast<T *>(screen->presentedViewController());
        return found && found->topViewController() && found->topViewController()->isVisible();
    });
    return found;
}

// The trim screen `screen` presented for the chosen sound, once it shows; null when it does not.
TrimViewController *shownTrimScreen(ui::ViewController *screen);

// 30 s whose sound is silent for 5 s and then a 1000 Hz tone: with pictures, and sound alone
// (stereo AAC at 44100 Hz).
QString lateToneVideo();
QString lateToneSound();

// The resources as shipped, with a bundle of one built-in track, the late tone, for the life of
// the object.
class ResourcesWithTrack {
public:
    ResourcesWithTrack();

private:
    QTemporaryDir m_folder;
    std::optional<ScopedEnvironment> m_environment;
};
