#pragma once

// Classifies the device for layout: its screen scale, a resolution class and phone or pad.
// Reads the current device (ui::Device) on every call. Main thread.
//
// The window's device always answers the scale and idiom queries, so the classes for a
// screen that does not answer them (1 for such a phone, 4 for such a pad) do not occur here.
class Qm4Device {
public:
    // Pixels per point, truncated.
    static int scale();
    // 1: a phone at most 480 pixels high; 2: above 480 and at most 960; 3: above 960;
    // 5: a pad.
    static unsigned currentResolution();
    static bool isRunningOniPhone5();
    static bool isRunningOniPhone();
    // 2 for a pad, 1 for a phone at most 500 points high, else 0.
    static int devType();
};
