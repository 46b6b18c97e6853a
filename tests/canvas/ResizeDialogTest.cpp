/*
 * Tests the output-size dialog as a popup over a caller screen. The fixture makes a `Caller` the
 * root of a phone window; `show` fills the dialog's width, height, forced flag and delegate and
 * then presents it, so it opens with those values. Tests tap the switch, step buttons and sliders,
 * read the two labels, and check what OK or Cancel hands back through `didFinish` and the dialog's
 * fields.
 */
#include "canvas/ResizeDelegate.h"
#include "canvas/ResizeViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Switch.h"
#include "shared/GXPopupViewController.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A screen that shows the dialog as a popup and hears how it closed.
class Caller : public ui::ViewController, public ResizeDelegate {
public:
    // Empty until the dialog reports, so a test can tell no report from a false one.
    void didFinish(bool ok) override { answer = ok; }
    std::optional<bool> answer;
};

class ResizeDialog : public ::testing::Test {
protected:
    ResizeDialog()
    {
        caller = new Caller;
        window.setRootViewController(caller);
        window.makeKeyAndVisible();
    }
    // Runs before the members are destroyed, so the popup is dismissed while `dialog` still
    // exists.
    ~ResizeDialog() override { GXPopupViewController::dismissPopupViewController(caller); }

    // The dialog for a caller's size, forced or not, with the ratio taken from the size.
    void show(int width, int height, int forced)
    {
        dialog.width = width;
        dialog.height = height;
        dialog.forcewh = forced;
        dialog.delegate = caller;
        GXPopupViewController::presentPopupViewController_animationType(
            caller, &dialog, GXPopupViewController::Fade);
    }

    // For example "600x400".
    QString shown() const { return dialog.lable1->text() + "x" + dialog.lable2->text(); }

    // Drags a size slider's thumb past the end of its track.
    void slideToEnd(ui::FloatSlider *slider)
    {
        const QPoint thumb = slider->thumbRect().center().toPoint();
        // Ends 10 pixels past the slider's right edge at the thumb's height, so the slider is
        // taken to its end.
        userinput::drag(slider, thumb, QPoint(slider->width() + 10, thumb.y()));
    }

    ui::PhoneWindow window;
    Caller *caller = nullptr;
    ResizeViewController dialog;
};

TEST_F(ResizeDialog, OpensAsTheCallerLeftTheForcedSize)
{
    show(600, 400, 0);
    EXPECT_FALSE(dialog.switch1->isOn());
    for (QWidget *control :
        {static_cast<QWidget *>(dialog.slider1.data()),
            static_cast<QWidget *>(dialog.slider2.data()),
            static_cast<QWidget *>(dialog.btn1.data()), static_cast<QWidget *>(dialog.btn4.data())})
        EXPECT_FALSE(control->isEnabled());
    // A tap on a disabled step button changes nothing.
    userinput::tap(dialog.btn2);
    EXPECT_EQ(shown(), QStringLiteral("600x400"));

    // Turning the switch on sets forcewh to 1 and enables the size controls.
    ASSERT_TRUE(userinput::tap(dialog.switch1));
    EXPECT_EQ(dialog.forcewh, 1);
    EXPECT_TRUE(dialog.btn2->isEnabled());
    ASSERT_TRUE(userinput::tap(dialog.btn2));
    // The step button raised both sides by one: 600x400 becomes 601x401.
    EXPECT_EQ(shown(), QStringLiteral("601x401"));
    // OK copies the shown size into width and height and reports true.
    ASSERT_TRUE(userinput::tap(dialog.okButton));
    EXPECT_EQ(caller->answer, true);
    EXPECT_EQ(dialog.width, 601);
    EXPECT_EQ(dialog.height, 401);

    ASSERT_TRUE(userinput::tap(dialog.switch1));
    EXPECT_EQ(dialog.forcewh, 0);
    EXPECT_FALSE(dialog.slider1->isEnabled());
}

TEST_F(ResizeDialog, StepsAndSlidersKeepTheRatioWithinTheLimits)
{
    show(256, 128, 1); // 2:1
    ASSERT_TRUE(userinput::tap(dialog.btn3)); // height minus: 127 becomes 128 again
    EXPECT_EQ(shown(), QStringLiteral("256x128"));
    ASSERT_TRUE(userinput::tap(dialog.btn4));
    // One more in height is 129, and the 2:1 ratio makes the width 258.
    EXPECT_EQ(shown(), QStringLiteral("258x129"));
    slideToEnd(dialog.slider1); // 2048 wide
    EXPECT_EQ(shown(), QStringLiteral("2048x1024"));
    // The height slider stands at half: 1024 of a 2048 limit.
    EXPECT_FLOAT_EQ(dialog.slider2->value(), 0.5f);
    // No change: 2048 high would need 4096 wide, past the 2048 limit.
    slideToEnd(dialog.slider2); // 2048 high would be 4096 wide
    EXPECT_EQ(shown(), QStringLiteral("2048x1024"));
}

TEST_F(ResizeDialog, CancelReportsNoAndChangesNothing)
{
    show(640, 480, 1);
    ASSERT_TRUE(userinput::tap(dialog.cancelButton));
    // Cancel reports false and leaves the size and the forced flag as the caller gave them.
    EXPECT_EQ(caller->answer, false);
    EXPECT_EQ(dialog.width, 640);
    EXPECT_EQ(dialog.height, 480);
    EXPECT_EQ(dialog.forcewh, 1);
}

} // namespace
