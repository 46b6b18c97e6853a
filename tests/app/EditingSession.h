#pragma once

#include "tests/app/PictureModel.h"
#include "tests/app/SeenPicture.h"
#include "tests/tools/MainScreenHost.h"

#include <QSize>
#include <QString>
#include <vector>

// What an export holds, read through the model it should follow: its picture size, its
// number of frames, and a reading of a few frames spread over it.
struct ExportReading {
    QSize size;
    int frameCount = 0;
    std::vector<int> sampledFrames; // the frame of the edited video each reading is of
    std::vector<Reading> readings;
};

// How many frames of the edited video a view's picture may stand before and after the frame
// its time gives.
struct FrameSlack {
    int before = 0;
    int after = 0;
};

// The main screen with the numbered clip loaded and a model of the edits made on it so far.
// The edit steps (EditKinds.h) make their edit through the window and move the model on; the
// session checks every view of the edited video against the model.
class EditingSession {
public:
    // Loads the clip in the form `input`; a failure to load fails the running test.
    explicit EditingSession(numberedclip::Input input = numberedclip::Input::Landscape);

    MainScreenHost host;
    PictureModel model;
    // Whether the tool's still is checked: for the edit under test, not the one before it.
    bool checkStill = false;

    // The window's picture of the open tool's still, shown fitted in `area` (window
    // coordinates) at the aspect of `picture`, taken once it holds steady; taken only when the
    // still is checked.
    SeenPicture grabStill(QRect area, QSizeF picture);
    // Checks a still taken before Apply against `expected`, at the frame of `timing` (the
    // model whose frames the screen showed then).
    void expectStill(
        const SeenPicture &still, const PictureModel &expected, const PictureModel &timing);
    // The paused main screen, the playing one, the screen paused where playing stopped, and an
    // export, each checked against the model; the screens' colours are checked against the
    // export's.
    ExportReading expectEveryView();
    // Exports and checks the export against the model.
    ExportReading expectExport();
    // Waits until the paused screen shows a picture that reads as the model says, and checks
    // it, naming it `view` in failures; returns its reading.
    Reading expectPaused(const QString &view = QStringLiteral("the paused screen"));

    // Where a widget lies in its window.
    static QRect inWindow(const QWidget *widget);
    // The frame of the edited video the player stands at.
    int playerFrame() const;
    // What the window shows of the main screen's video view now, the number included: read
    // around the play badge's picture, where the picture shows between its edges and the
    // squares' corners.
    Reading readWindow() const;

private:
    // The window's picture of the main screen's video view now, with what covers the picture
    // hidden: the time label, the Tools, Trim and Dub buttons and the play badge's opaque parts.
    SeenPicture screenNow(const QString &view) const;
    // Checks a screen's reading against the model, its frame within `slack` frames.
    void expectScreen(const SeenPicture &seen, const Reading &reading, FrameSlack slack);
    Reading expectPlaying();
};

// Checks that two exports read alike: size, length, frames and colours.
void expectSameExport(const ExportReading &seen, const ExportReading &before, const QString &what);
