#pragma once

#include "tests/tools/MainScreenHost.h"

#include <QString>
#include <functional>
#include <vector>

// Walks through the app as a new user does, from the main screen just started: every tap at
// window coordinates. A tour stops at each screen, sheet or pop-over it brings up and hands
// its name to `stop`, which looks at the window as it is then. A step that cannot be taken
// fails the running test.
using Stop = std::function<void(const QString &name)>;

struct ScreenTour {
    const char *name;
    std::function<void(MainScreenHost &host, const Stop &stop)> walk;
};

// Every tour: the main screen, each colour tool with each of its pages, the Tools sheet and
// each of its tools with their segments, trim, dub, mix with its pop-over, the music picker
// and the track browser, settings, the cross-promotion popup, the share and import sheets, the
// Vine post form and the upload panel of a post, the library picker and the preview of a chosen
// video, the camera, and the photo path (crop screen, output size, photo dubbing).
const std::vector<ScreenTour> &screenTours();

// The tour named `name` (fails the running test and returns null when there is none).
const ScreenTour *screenTour(const char *name);

// Walks the tour named `tour` and runs `look` at its stop named `stop`; false when the walk
// never stops there.
bool lookAt(
    MainScreenHost &host, const char *tour, const QString &stop, const std::function<void()> &look);
