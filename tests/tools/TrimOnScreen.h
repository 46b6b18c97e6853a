#pragma once

class MainScreenHost;
class TrimViewController;

// A user on the trim screen: moves the play handle and takes it as end and start, chooses
// keep (mode 0) or cut (mode 1) and taps Apply. Fails the running test when a step fails.
void chooseRangeOnTrimScreen(TrimViewController *trim, float start, float end, int mode);

// The same on the trim screen the main screen's "Trim" opens, then waits until it is gone
// and the screen no longer shows that it is busy.
void trimOnScreen(MainScreenHost &host, float start, float end, int mode);
