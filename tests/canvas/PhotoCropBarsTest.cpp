#include "canvas/RWCropRectView.h"
#include "canvas/RWCropView.h"
#include "canvas/RWCropViewController.h"
#include "canvas/ResizeViewController.h"
#include "editor/QKTabBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/Switch.h"
#include "shared/GXPopupViewController.h"
#include "shared/NResizeControl.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/PhotoCropUser.h"
#include "tests/geometry/RectExpect.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage greyPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(QColor(120, 140, 160));
    return photo;
}

// One point on screen is about 12 pixels of a 4000-pixel photo.
constexpr double kPhotoPixels = 2;

// Each ratio of the bar crops the largest centred rectangle of it; "Free" the whole photo.
TEST(PhotoCropBars, RatioBarCentresTheLargestRectangle)
{
    struct Case {
        const char *name;
        long long tag;
        core::Rect expected;
        bool keeps;
    };
    const Case cases[] = {
        {"16:9", 6, {0, 375, 4000, 2250}, true},
        {"1:2", 9, {1250, 0, 1500, 3000}, true},
        {"1:1", 1, {500, 0, 3000, 3000}, true},
        {"3:2", 2, {0, 166.67, 4000, 2666.67}, true},
        {"Free", 0, {0, 0, 4000, 3000}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PhotoCropUser user(greyPhoto(4000, 3000));
        RWCropView *view = user.view();
        EXPECT_FALSE(user.screen->ratioBar()->isVisible()) << "the bar waits for Constrains";
        ASSERT_TRUE(user.chooseRatio(c.tag));
        expectRectNear(view->zoomedCropRect(), c.expected, kPhotoPixels);
        EXPECT_EQ(view->keepingCropAspectRatio(), c.keeps);
        // The same ratio again keeps the same rectangle.
        ASSERT_TRUE(user.chooseRatio(c.tag));
        expectRectNear(view->zoomedCropRect(), c.expected, kPhotoPixels);
        // A touch on the photo puts the bar away.
        const core::Rect area = view->cropRect();
        userinput::tapWindow(&user.window, user.windowPoint({area.midX(), area.midY()}));
        EXPECT_FALSE(user.screen->ratioBar()->isVisible());
    }
}

// The sheet of ratios maps its buttons to the same choice (the screen never shows one).
TEST(PhotoCropBars, SheetAnswersChooseRatios)
{
    PhotoCropUser user(greyPhoto(4000, 3000));
    RWCropView *view = user.view();
    user.screen->actionSheet_clickedButtonAtIndex(3); // 0.6
    expectRectNear(view->zoomedCropRect(), {1100, 0, 1800, 3000}, kPhotoPixels);
    user.screen->actionSheet_clickedButtonAtIndex(8); // 16:9
    expectRectNear(view->zoomedCropRect(), {0, 375, 4000, 2250}, kPhotoPixels);
    user.screen->actionSheet_clickedButtonAtIndex(9); // no such button
    expectRectNear(view->zoomedCropRect(), {0, 375, 4000, 2250}, kPhotoPixels);
    user.screen->actionSheet_clickedButtonAtIndex(0);
    expectRectNear(view->zoomedCropRect(), {0, 0, 4000, 3000}, kPhotoPixels);
    EXPECT_FALSE(view->keepingCropAspectRatio());
}

class PhotoCropSizeDialog : public ::testing::Test {
protected:
    ~PhotoCropSizeDialog() override
    {
        GXPopupViewController::dismissPopupViewController(user.screen);
    }

    ResizeViewController *openDialog()
    {
        EXPECT_TRUE(user.tapSizeButton());
        ResizeViewController *dialog = user.screen->sizeDialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(testsupport::runEventsUntil(
                [dialog] { return userinput::reachable(dialog->okButton); }));
        }
        return dialog;
    }

    static QString shown(ResizeViewController *dialog)
    {
        return dialog->lable1->text() + QLatin1Char('x') + dialog->lable2->text();
    }

    PhotoCropUser user{greyPhoto(3000, 1500)};
};

// Without a forced size the dialog opens on the capped size with its controls off, and OK
// hands over the capped picture, not a forced one.
TEST_F(PhotoCropSizeDialog, OpensOnTheCappedSizeUnforced)
{
    ResizeViewController *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(dialog), QStringLiteral("2048x1024"));
    EXPECT_FALSE(dialog->switch1->isOn());
    EXPECT_FALSE(dialog->slider1->isEnabled());
    EXPECT_FALSE(dialog->btn2->isEnabled());
    ASSERT_TRUE(testsupport::saveScreenshot(&user.window, QStringLiteral("photo-crop-size.png")));
    EXPECT_GT(QFileInfo(testsupport::screenshotFolder() + "/photo-crop-size.png").size(), 0);

    ASSERT_TRUE(userinput::tap(dialog->okButton));
    ASSERT_TRUE(user.croppedArrives());
    EXPECT_EQ(user.delegate.cropped->size(), QSize(2048, 1024));
    EXPECT_EQ(user.view()->forcewh, 0);
    EXPECT_FALSE(GXPopupViewController::isPresented());
}

// Cancel in the dialog only closes it; a size forced earlier opens the dialog on the crop
// area's own size.
TEST_F(PhotoCropSizeDialog, CancelOnlyClosesAndAForcedSizeOpensUncapped)
{
    ResizeViewController *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(userinput::tap(dialog->cancelButton));
    EXPECT_FALSE(GXPopupViewController::isPresented());
    EXPECT_FALSE(user.delegate.cropped.has_value());

    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(userinput::tap(dialog->switch1));
    ASSERT_TRUE(userinput::tap(dialog->okButton));
    ASSERT_TRUE(user.croppedArrives());
    EXPECT_EQ(user.delegate.cropped->size(), QSize(2048, 1024));
    EXPECT_EQ(user.view()->forcewh, 1);

    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(dialog), QStringLiteral("3000x1500"));
    EXPECT_TRUE(dialog->switch1->isOn());
    EXPECT_TRUE(dialog->btn2->isEnabled());
}

// The screen in the middle of an edit: the washed photo around a smaller crop rectangle.
TEST(PhotoCropScreenshot, CropScreenDuringAnEdit)
{
    QImage photo(1200, 900, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 1200, 900);
    sky.setColorAt(0, QColor(40, 110, 190));
    sky.setColorAt(1, QColor(240, 170, 60));
    painter.fillRect(photo.rect(), sky);
    painter.setBrush(QColor(30, 90, 40));
    painter.drawEllipse(QPoint(600, 900), 700, 300);
    painter.end();
    PhotoCropUser user(photo);
    NResizeControl *corner = user.view()->cropRectView->topLeftCornerView;
    userinput::Finger finger(corner, corner->rect().center());
    ASSERT_TRUE(finger.isDown());
    finger.moveBy(QPoint(70, 50));
    ASSERT_TRUE(testsupport::saveScreenshot(&user.window, QStringLiteral("photo-crop.png")));
    EXPECT_GT(QFileInfo(testsupport::screenshotFolder() + "/photo-crop.png").size(), 0);
}

} // namespace
