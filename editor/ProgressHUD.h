#pragma once

class QWidget;

namespace ui {
class HudView;
}

// The app's one shared progress HUD and its placement over a host view. Callers place it,
// then set its mode, label and progress and show it. The HUD is used on the main thread.
class ProgressHUD {
public:
    // The shared HUD, made on first use; any thread may ask for it (it is made on the main
    // thread). A HUD that went away with a host it was left in is made again.
    static ui::HudView *sharedHUD();
    // Takes the HUD out of its current host, makes it leave its host when hidden, and lays it
    // over the whole of `host`.
    static void ssView(QWidget *host);
};
