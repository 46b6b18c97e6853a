#pragma once

#include "platform/core/Geometry.h"
#include "platform/ui/DeviceOrientation.h"

// Where the camera screen puts things, for a screen of W x H points.

// The screen's rows: whether it counts as tall, the control row Y and the preview top P.
struct CameraRows {
    int istall = 1;
    double Y = 0;
    double P = 0;
};
CameraRows cameraRows(const core::Size &screen);

// The device-orientation class the screen works with: 0 portrait (also upside down, face up
// and face down), 1 landscape left, 2 anything else.
int islandForOrientation(ui::DeviceOrientation orientation);

// The preview's frame for ratio mode `is169` (1 wide, 2 full, else square) held as `island`.
core::Rect previewFrame(int is169, int island, const core::Size &screen, double P);

// The top panel turned for `island`: its frame, the frames of its time label, torch and
// camera-switch buttons inside it, and the turn (quarter turns clockwise) its content is drawn
// with.
struct TopPanelFrames {
    core::Rect panel;
    core::Rect time;
    core::Rect light;
    core::Rect back;
    int quarterTurns = 0;
};
TopPanelFrames topPanelFrames(int island, const core::Size &screen);
