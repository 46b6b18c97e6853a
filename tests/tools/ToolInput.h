#pragma once

class JWColorPickerViewController2;
namespace ui {
class ColorPickerView;
class FloatSlider;
class SegmentedControl;
} // namespace ui

// A user's finger on the controls of a colour tool, through the window as tests/UserInput.h
// sends it: a control that is hidden or covered fails the running test.

// Taps segment `index` of a segmented control; returns whether the tap reached it.
bool tapSegment(ui::SegmentedControl *control, int index);

// Drags the slider's thumb to the point of the slider whose value lies nearest `value` among
// the points that round to the same hundredth (a finger cannot hit every value exactly, but
// it can always reach the hundredth); returns whether the drag reached the thumb.
bool dragSlider(ui::FloatSlider *slider, float value);

// Chooses a colour on a colour picker view as a finger does: a drag across the field to its
// red, fully saturated corner (red) or past its foot (no saturation: white), then a drag of
// the brightness bar past its bright end. Each drag ends beyond an edge, so the colour is
// exact.
void pickRed(ui::ColorPickerView *view);
void pickWhite(ui::ColorPickerView *view);

// Taps the colour picker screen's Save or Cancel item; returns whether the tap reached it.
bool tapSave(JWColorPickerViewController2 *screen);
bool tapCancel(JWColorPickerViewController2 *screen);
