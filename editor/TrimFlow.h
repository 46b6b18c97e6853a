#pragma once

#include "editor/MainScreenFactories.h"

#include <QVariant>

#include <functional>

class MainScreen;
class MainScreenFlows;

// The main screen's trim: presents the trim screen on the working video, takes the reports of
// the screens it opens (a trim, a finished dub), records a trim as a command that replaces the
// working video by the trimmed one, re-fits the overlay commands to the new picture, and
// rebuilds the working video from the source when undo or redo changes which trims apply.
// Main thread only.
class TrimFlow {
public:
    TrimFlow(MainScreen &screen, MainScreenFlows &flows, MainScreenFactories::TrimScreen factory,
        OverlayRefitters refitters);

    // Pauses the player and presents the trim screen on the working video; with no trim
    // screen built in it only pauses.
    void trim();
    // 10: the trim screen's Apply (its "st", "et" and "mode"); 0: a finished dub (the sound
    // file's path); any other report is ignored.
    void subevent_index(const QVariant &sender, int index);
    // Keeps (mode 0) or cuts out (mode 1) [start, end) of the working video as a new command,
    // an edit step (ToolHostFlow::editSteps). A video that cannot be trimmed so stays as it
    // was, with nothing recorded, and the user is told.
    void dotrim_endtm_mode(float start, float end, int mode);
    // Re-fits the newest canvas and logo commands to a fresh preview of the working video, then
    // runs `then` (when given). With such commands the re-fit runs on a worker thread while
    // the progress HUD covers the screen, and `then` runs later, from the main queue.
    void fixCmd(std::function<void()> then);
    // The working video rebuilt from the source with the trims the history still applies
    // (and the finished dubs).
    void fixAss();

private:
    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    MainScreenFactories::TrimScreen m_factory;
    OverlayRefitters m_refitters;
};
