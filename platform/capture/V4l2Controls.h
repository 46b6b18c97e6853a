#pragma once

#include <QString>

namespace capture::v4l2 {

// The camera controls a V4L2 device node offers that the capture layer uses: a torch (the
// flash LED held on), a flash, and continuous auto-focus. Each call opens the node for a
// moment, so it works while FFmpeg reads from the same node.
struct Controls {
    bool torch = false;
    bool flash = false;
    bool continuousAutoFocus = false;
};

// What the node offers; nothing for a node that cannot be opened.
Controls queryControls(const QString &node);

// Turns the torch on or off; false when the node refuses.
bool setTorch(const QString &node, bool on);

// Turns continuous auto-focus on or off; false when the node refuses.
bool setContinuousAutoFocus(const QString &node, bool on);

} // namespace capture::v4l2
