#pragma once

#include <QtGlobal>

// The scenarios of bench_main_thread_gaps: each sets up the real window as a user finds it,
// starts a piece of slow work as the user does, and answers the main thread's longest gap
// (MainThreadGaps.h) from that tap until the work's result shows; -1 when the scenario could
// not run. Each runs in folders of its own, one after another, in one process. A scenario is a
// function in a file of its own here and a row of the table in MainThreadGapsBench.cpp.

// The dubbing screen's record over a microphone that never answers, until the screen says so.
qint64 microphoneOpeningGap();
// The camera screen opening a camera that never answers, until the screen says so.
qint64 cameraOpeningGap();
// A 6000 x 4500 photo imported through the main screen's "Photo": "Upload" until the crop
// screen shows, and the crop screen's "Choose" until the dubbing screen shows.
qint64 photoReadGap();
qint64 photoCropGap();
// "Apply" on the trim screen of the photo dubbing screen until the 30 s movie of a 1024 x 1024
// photo is made and the screen has closed.
qint64 photoMovieGap();
// A 4000 x 3000 photo picked for the Tools sheet's entry `tool`, on its segment `segment` and
// entry `entry`: the picker's "Done" until the tool has the photo.
qint64 photoPickGap(const char *tool, int segment, long long entry);
// A square or shape canvas (the Tools sheet's entry `tool`, its background on segment `segment`)
// made of a 4000 x 3000 photo: the tool's "Apply" until the screen shows the canvas; the redo
// button, after an undo, until it shows it again; or the Tools sheet's entry, after Apply, until
// the tool opened again has read the photo back.
enum class CanvasStep { Apply, Redo, Reopen };
qint64 photoCanvasGap(const char *tool, int segment, CanvasStep step);
