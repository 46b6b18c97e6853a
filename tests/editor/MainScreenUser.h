#pragma once

#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"

#include <QImage>
#include <QString>

namespace ui {
class BarButtonItem;
class PhotoPickerController;
} // namespace ui

// The tag of the item bar's "Brightness" entry, for tapItem().
constexpr long long kBrightnessItem = 3;

// The app's main screen as the app starts it, in its shown window, with what a user sees of
// it and does on it: the picture the paused screen shows, the time label, the strip's time,
// drags of the strip and taps on the bars, all at window coordinates.
class MainScreenUser {
public:
    // The screen makes its tools through `factories`: none by default, appFactories() for the
    // real ones (in the tests that link reelhue_app).
    explicit MainScreenUser(MainScreenFactories factories = {});

    // Makes `clip` the source as an import does, and waits until the player has read it and
    // the strip is laid out for it; false when that never happens.
    bool load(const QString &clip);

    // The picture the paused screen shows (the GL view's newest), and the player's newest.
    QImage shown() const;
    QImage played() const;
    QString timeLabel() const;
    // The time under the strip's centre marker.
    float stripTime() const;
    // Whether the time label reads `seconds`, give or take the player's seek tolerance.
    bool labelReads(double seconds) const;

    // Waits until the paused screen and the player both show the clock clip's frame at
    // `seconds` (within the player's seek tolerance, one frame and two grey levels); false
    // when they never do.
    bool showsClockTime(double seconds) const;

    // A finger on the strip's middle line moving `points` to the left (negative: to the
    // right) from `startX`, one point every `stepMs`, then lifting: slow enough that the
    // strip stops where the finger leaves it.
    void dragStripSlowly(int startX, int points, int stepMs = 10);

    // Taps the item bar's entry with `tag` (dragging the bar until it shows), the open tool's
    // "Apply", the undo and redo buttons, and the player (play or pause); false when the
    // control cannot be reached. After Apply, undo and redo they wait while the screen shows
    // that it is busy.
    bool tapItem(long long tag);
    bool tapApply();
    bool tapUndo();
    bool tapRedo();
    bool tapPlayer();

    // Taps the navigation bar's import or share item, then the item at `index` of the sheet
    // that comes up; false when either cannot be reached.
    bool chooseImport(int index);
    bool chooseShare(int index);
    // Taps the "Tools" button, then the entry at `index` of its sheet; false when either
    // cannot be reached.
    bool chooseTool(int index);
    // The library picker, opened as a user opens it: the import item, then "Video". Null when
    // it does not come up.
    ui::PhotoPickerController *openLibrary();

    // Plays from where the player stands until the player shows a new frame, pauses, and
    // returns the first frame shown while playing (null when none came).
    QImage playBriefly();

    CaptureViewController *screen = nullptr;
    QWidget *window = nullptr;

private:
    bool chooseFromSheet(ui::BarButtonItem *item, int index);
    // Waits for the sheet that is coming up and taps its item at `index`.
    bool tapSheetItem(int index);

    AppDelegate m_delegate;
};
