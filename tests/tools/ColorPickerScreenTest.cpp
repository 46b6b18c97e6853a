#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ColorPickerView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/platform/ui/RealAnimations.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tests/tools/ToolInput.h"
#include "tools/ColorButton.h"
#include "tools/JWColorPickerViewController2.h"
#include "tools/VideoVigTool.h"

#include <gtest/gtest.h>

namespace {

// Keeps every report in arrival order, duplicates included, so a second save shows up as a second
// list entry.
class RecordingPickerDelegate : public JWColorPickerViewControllerDelegate {
public:
    void setSelectedColor(const QColor &color) override { saved << color; }
    void cancelColor() override { ++cancels; }
    QList<QColor> saved;
    int cancels = 0;
};

class ColorPickerScreen : public ::testing::Test {
protected:
    ColorPickerScreen()
    {
        editor = new StandInEditor(flatPicture(Qt::gray));
        window.setRootViewController(editor);
        window.makeKeyAndVisible();
    }

    // Presenting and dismissing complete only as events run, so the tests poll this rather than
    // checking right after the call.
    bool presented() const { return editor->presentedViewController() != nullptr; }

    ui::PhoneWindow window;
    StandInEditor *editor;
    RecordingPickerDelegate delegate;
};

TEST_F(ColorPickerScreen, CancelClosesAndReportsOnlyTheCancel)
{
    JWColorPickerViewController2 *screen
        = JWColorPickerViewController2::presentOver(editor, QColor(0, 0, 255), &delegate);
    // presentOver returns at once; the wrapping controller counts as presented only after events
    // run.
    testsupport::runEventsUntil([this] { return presented(); });
    // presentOver wraps the picker in a navigation controller styled with a 0.2 grey opaque bar
    // and a cross-dissolve transition, which the next lines check.
    auto *navigation = qobject_cast<ui::NavigationController *>(editor->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->navigationBar()->barTintColor(), QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    EXPECT_EQ(
        navigation->modalTransitionStyle(), ui::ViewController::TransitionStyle::CrossDissolve);
    EXPECT_EQ(screen->colorPickerView()->layout(), ui::ColorPickerView::Layout::FitScreenFullColor);

    ASSERT_TRUE(tapCancel(screen));
    testsupport::runEventsUntil([this] { return !presented(); });
    EXPECT_FALSE(presented());
    // Exactly one cancel and an empty save list: Cancel must not also report a colour.
    EXPECT_EQ(delegate.cancels, 1);
    EXPECT_TRUE(delegate.saved.isEmpty());
}

TEST_F(ColorPickerScreen, SaveReportsTheStartingColourOnceWhenUntouched)
{
    JWColorPickerViewController2 *screen
        = JWColorPickerViewController2::presentOver(editor, QColor(10, 20, 30), &delegate);
    testsupport::runEventsUntil([this] { return presented(); });
    {
        RealAnimations animations; // the screen fades out for a moment after the first tap
        // Both taps fall inside the fade, so the second one reaches a screen that is already
        // closing.
        ASSERT_TRUE(tapSave(screen));
        EXPECT_TRUE(tapSave(screen)); // a second tap while it closes
    }
    testsupport::runEventsUntil([this] { return !presented(); });
    // One entry only, and it is the starting colour because nothing was picked.
    EXPECT_EQ(delegate.saved, QList<QColor>({QColor(10, 20, 30)}));
    EXPECT_EQ(delegate.cancels, 0);
}

TEST_F(ColorPickerScreen, StyleZeroSavesOnceWhenItDisappears)
{
    // Built without presentOver, so the test wraps and presents it itself, without animation and
    // without presentOver's styling.
    auto *screen = JWColorPickerViewController2::colorPickerViewControllerWithColor(Qt::green);
    screen->setDelegate(&delegate);
    auto *navigation = new ui::NavigationController(screen);
    editor->presentViewController(navigation, false);
    testsupport::runEventsUntil([this] { return presented(); });
    // No right bar item means no Save button on this style.
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), nullptr);
    pickRed(screen->colorPickerView());
    // Picking alone reports nothing; the report waits for the screen to disappear.
    EXPECT_TRUE(delegate.saved.isEmpty());
    // This screen has no buttons: its presenter closes it.
    editor->dismissViewController(false);
    testsupport::runEventsUntil([this] { return !presented(); });
    // Dismissal reports the picked red exactly once.
    EXPECT_EQ(delegate.saved, QList<QColor>({QColor(Qt::red)}));
}

TEST_F(ColorPickerScreen, TheVignetteButtonOpensThePickerAndSaveRecolours)
{
    // The cast is null unless tag 5 opened a VideoVigTool.
    auto *tool = dynamic_cast<VideoVigTool *>(editor->open(5));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapSegment(tool->seg, 2));
    ASSERT_TRUE(userinput::tap(tool->btn1));
    JWColorPickerViewController2 *screen = presentedPicker(editor);
    ASSERT_NE(screen, nullptr);
    // The picker opens on black here.
    EXPECT_EQ(screen->colorPickerView()->color(), QColor(Qt::black));
    pickRed(screen->colorPickerView());
    ASSERT_TRUE(tapSave(screen));
    testsupport::runEventsUntil([this] { return !presented(); });
    // One save updates both the tool's parameter record, as unit floats {1,0,0}, and the button's
    // background, as 255,0,0.
    EXPECT_EQ(tool->param->param.vigcolor, (colorbase{1, 0, 0}));
    EXPECT_EQ(tool->btn1->backgroundColor(), QColor(255, 0, 0));
}

} // namespace
