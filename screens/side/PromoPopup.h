#pragma once

namespace ui {
class ViewController;
}

class RecViewController;

// Shows the cross-promotion screen as a popup over a presenter and takes it down again. At most
// one is kept: the screen and its presenter, both released by disRec. Main thread only.
class PromoPopup {
public:
    PromoPopup() = delete;

    // A new screen, slid in from the bottom over a 0.9 dimming (popup option 2); a tap outside
    // it closes it through disRec, as its close control does.
    static void showRec(ui::ViewController *presenter);
    // Slides the screen out through the bottom, puts popup option 0 back and releases the
    // screen once its view is gone.
    static void disRec();
    // The presenter of the screen that is kept; null when none is.
    static ui::ViewController *recView();
    // The screen that is kept; null when none is.
    static RecViewController *recScreen();
};
