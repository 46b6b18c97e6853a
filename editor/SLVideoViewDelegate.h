#pragma once

class SLVideoView;

// What the player view reports to its owner. Every method is optional: the defaults do
// nothing, so an owner overrides only the reports it wants. All reports arrive on the main
// thread.
class SLVideoViewDelegate {
public:
    virtual ~SLVideoViewDelegate() = default;

    // The item is ready to play; its duration and the time reports are in place.
    virtual void canStartPlaying(SLVideoView *) { }
    // Playback stalls while it should be playing.
    virtual void networkNotBest(SLVideoView *) { }
    // The item cannot be played.
    virtual void dontPlayer(SLVideoView *) { }
    // How far the item is loaded, in seconds.
    virtual void bufferTimeLengh(double) { }
    // The play time, every quarter of a second while playing.
    virtual void currentPlayerTimeLengh(double) { }
    // The item has played to its end.
    virtual void playEnd(SLVideoView *) { }
    // After every play, pause and repeat: 0 when now paused, else 1.
    virtual void playUpdate(int) { }
};
