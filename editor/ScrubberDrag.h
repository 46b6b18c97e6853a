#pragma once

#include <QObject>
#include <functional>

class SLVideoView;
class VScrubber;

// The console lines a drag of a time strip writes.
enum class ScrubberDragLog {
    // None.
    Quiet,
    // "Scrolling..." as the drag begins and a line at the release; a release where the strip
    // rests then gives the strip's time before the seek, and the end of a glide its own line,
    // the time, and "now seek begin" and "now seek end" around the seek.
    ReleaseLogsTime,
    // The same, but a release where the strip rests is told as the end of a glide.
    ReleaseAsGlideEnd,
};

// A drag of a video's time strip: `player` pauses as the drag begins and goes to the strip's
// time once the strip rests, at a release that does not glide or where the glide ends.
// `seek` replaces the player's own seek where a screen does more with the time. The strip
// reports to `context`: disconnecting the strip from it, or deleting it, ends them. Main thread
// only.
void followScrubberDrags(VScrubber *strip, SLVideoView *player, QObject *context,
    ScrubberDragLog log, std::function<void(float seconds)> seek = {});
