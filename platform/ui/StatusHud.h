#pragma once

#include <QString>

class QWidget;

namespace ui {

class HudView;

// The process-wide status HUD: a spinner with a status line in the key window, replaced by a
// success tick or a failure cross before it goes. Showing it again while it is up only
// changes its status. Main thread only.
class StatusHud {
public:
    // With `dimmed` the screen behind is darkened; either way touches are held off.
    static void showWithStatus(const QString &status, bool dimmed = false);
    // Shows the tick (or the cross) with the status, then goes after the delay.
    static void dismissWithSuccess(const QString &status, double delaySeconds = 1.0);
    static void dismissWithError(const QString &status, double delaySeconds = 1.0);
    static void dismiss();

    static bool isVisible();
    static QString status();
    // The view itself, for tests and screenshots; null before the first show.
    static HudView *view();
};

} // namespace ui
