#pragma once

class MainScreen;
class MainScreenFlows;
class SLVideoView;

// Keeps the main screen's player, scrubber and GL view in step: the player's reports move the
// scrubber and show or hide the GL view, and a drag of the scrubber pauses the player and, once
// the strip rests, seeks it there. Main thread only.
class PlaybackFlow {
public:
    PlaybackFlow(MainScreen &screen, MainScreenFlows &flows);

    void playEnd(SLVideoView *view);
    void playUpdate(int flag);
    void currentPlayerTimeLengh(double seconds);
    // Pauses the player as the scrubber's drag begins and seeks where it comes to rest.
    void followStripDrags();

private:
    MainScreen &m_screen;
    MainScreenFlows &m_flows;
};
