/*
 * Turns test intents into synthetic user input on the tools' controls. These are segment taps,
 * slider drags that land on a wanted value, drags across the colour picker, and taps on the
 * picker's Save and Cancel bar items. A missing control is reported as a test failure.
 */
#include "tests/tools/ToolInput.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ColorPickerView.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/UserInput.h"
#include "tools/JWColorPickerViewController2.h"
#include "tools/SliderValue.h"

#include <QAbstractButton>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The x of the slider a finger lifts at for `value`.
int pointFor(const ui::FloatSlider *slider, float value)
{
    // Scans every column. A column whose value rounds to the target's hundredth beats one that
    // does not, and between equals the one nearer the raw value wins. So the stored value is the
    // wanted one even when no column hits it exactly.
    const float hundredth = roundHundredths(value);
    int best = -1;
    bool bestRounds = false;
    for (int x = 0; x < slider->width(); ++x) {
        const float at = slider->valueAt(x);
        const bool rounds = roundHundredths(at) == hundredth;
        const bool nearer
            = best < 0 || std::fabs(at - value) < std::fabs(slider->valueAt(best) - value);
        if ((rounds && !bestRounds) || (rounds == bestRounds && nearer)) {
            best = x;
            bestRounds = rounds;
        }
    }
    // A slider without width leaves best at -1, and 0 is returned instead.
    return std::max(best, 0);
}

// Drags across the field from its centre to `to`, then the brightness bar to its bright end.
void pick(ui::ColorPickerView *view, QPointF to)
{
    if (!view) {
        ADD_FAILURE() << "there is no colour picker";
        return;
    }
    const QRectF field = view->fieldRect();
    userinput::drag(view, field.center().toPoint(), to.toPoint());
    const QRectF bar = view->brightnessRect();
    // The drag ends 10 pixels past the bar's right end, at its centre height.
    userinput::drag(
        view, bar.center().toPoint(), QPoint(int(bar.right()) + 10, int(bar.center().y())));
}

bool tapItem(JWColorPickerViewController2 *screen, bool save)
{
    ui::NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) {
        ADD_FAILURE() << "the colour picker is not shown in its navigation controller";
        return false;
    }
    ui::NavigationItem *item = screen->navigationItem();
    // Save is the right bar item and Cancel the left.
    return userinput::tap(navigation->navigationBar()->buttonFor(
        save ? item->rightBarButtonItem() : item->leftBarButtonItem()));
}

} // namespace

bool tapSegment(ui::SegmentedControl *control, int index)
{
    if (!control) {
        ADD_FAILURE() << "there is no segmented control to tap";
        return false;
    }
    return userinput::tap(control, control->segmentRect(index).center().toPoint());
}

bool dragSlider(ui::FloatSlider *slider, float value)
{
    if (!slider) {
        ADD_FAILURE() << "there is no slider to drag";
        return false;
    }
    const QPoint thumb = slider->thumbRect().center().toPoint();
    // The drag starts at the thumb's centre and moves only along x.
    return userinput::drag(slider, thumb, QPoint(pointFor(slider, value), thumb.y()));
}

void pickRed(ui::ColorPickerView *view)
{
    const QRectF field = view ? view->fieldRect() : QRectF();
    // The target is 10 pixels up and left of the field's top-left corner, outside the field; a
    // missing view gives an empty rect and pick reports the failure.
    pick(view, field.topLeft() - QPointF(10, 10));
}

void pickWhite(ui::ColorPickerView *view)
{
    const QRectF field = view ? view->fieldRect() : QRectF();
    pick(view, QPointF(field.center().x(), field.bottom() + 10));
}

bool tapSave(JWColorPickerViewController2 *screen)
{
    return tapItem(screen, true);
}

bool tapCancel(JWColorPickerViewController2 *screen)
{
    return tapItem(screen, false);
}
