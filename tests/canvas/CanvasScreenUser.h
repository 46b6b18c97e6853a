#pragma once

#include "canvas/CanvasToolFrame.h"
#include "engine/EditCmd.h"
#include "tests/editor/MainScreenUser.h"

#include <QImage>
#include <QSize>
#include <QString>

// The canvas tools on the real main screen, worked as a user works them: everything through
// taps and drags at window coordinates.
namespace ui {
class PhotoPickerController;
}

namespace canvasuser {

// The Tools sheet's entries.
constexpr int kCanvasEntry = 0;
constexpr int kShapeEntry = 1;

// Where the entry titled `title` stands in the Tools sheet of the shipped program; -1 when
// there is none.
int sheetEntry(const char *title);
// Opens the Tools sheet's entry at `index`; the canvas tool it opened, or null.
CanvasToolFrame *openTool(MainScreenUser &user, int index);
// Taps the tool's segment `segment`.
bool tapSegment(CanvasToolFrame *tool, int segment);
// Taps the entry with `tag` on the bar of the shown segment, dragging the bar to it.
bool tapEntry(CanvasToolFrame *tool, long long tag);
// The photo picker the main screen presents, once it does; null when none comes up.
ui::PhotoPickerController *shownPhotoPicker(MainScreenUser &user);
// Taps the picker's row of the file named `fileName`; false when the picker lists none.
bool tapPhotoRow(ui::PhotoPickerController *picker, const QString &fileName);
// Picks the photo `fileName` of the pictures folder through the entry `photoEntry` of the open
// tool's segment `segment`, and waits until the tool has taken it and the picker has gone; false
// when a step fails.
bool pickPhoto(MainScreenUser &user, CanvasToolFrame *tool, int segment, long long photoEntry,
    const QString &fileName);

// Exports through the share sheet's Photos target and waits for the file; its path, or empty
// when the export failed.
QString exportVideo(MainScreenUser &user);
// The same on any main screen, waiting at most `timeoutMs` for the export.
QString exportThroughPhotos(CaptureViewController *screen, int timeoutMs = 120000);
// A video file's picture size (ffprobe).
QSize videoSize(const QString &path);
// The mean colour of the `side` x `side` block centred on `centre`.
QColor meanColour(const QImage &picture, QPoint centre, int side = 8);
// The part of `picture`, a frame of a canvas command's picture brought to its size, that lies in
// the command's window, where the video shows.
QImage windowPart(const QImage &picture, const EditCmd &canvas);
// Whether two colours differ by at most `tolerance` in each channel.
bool closeColours(const QColor &a, const QColor &b, int tolerance);

} // namespace canvasuser
