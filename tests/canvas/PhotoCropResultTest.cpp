#include "canvas/RWCropRectView.h"
#include "canvas/RWCropView.h"
#include "canvas/RWCropViewController.h"
#include "canvas/ResizeViewController.h"
#include "editor/PhotoFile.h"
#include "editor/UIImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Switch.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/canvas/PhotoCropUser.h"

#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using canvasuser::closeColours;
using canvasuser::meanColour;

QImage twoColourPhoto(int width, int height, Qt::Orientation split)
{
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QPainter painter(&photo);
    if (split == Qt::Horizontal)
        painter.fillRect(0, 0, width / 2, height, Qt::red);
    else
        painter.fillRect(0, 0, width, height / 2, Qt::red);
    return photo;
}

// Choose hands the delegate the picture, and the screen that made it.
QImage choose(PhotoCropUser &user)
{
    EXPECT_TRUE(user.tapToolbar(QStringLiteral("Choose")));
    EXPECT_TRUE(user.croppedArrives());
    EXPECT_EQ(user.delegate.reporter, user.screen);
    return user.delegate.cropped.value_or(QImage());
}

// A photo whose camera stood turned (orientation 6: the stored picture is shown turned a
// quarter clockwise) is cropped as it is seen: upright.
TEST(PhotoCropResult, TurnsAPhotoUprightFirst)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("turned.jpg"));
    // Stored 300 x 200, red on the left: seen upright it is 200 x 300, red on top.
    QImageWriter writer(path);
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(twoColourPhoto(300, 200, Qt::Horizontal)));
    const UIImage photo = UIImage::imageWithContentsOfFile(path);
    ASSERT_EQ(photo.size(), (core::Size{200, 300})) << "the file records its orientation";

    PhotoCropUser user(photo);
    const QImage result = choose(user);
    ASSERT_EQ(result.size(), QSize(200, 300));
    EXPECT_TRUE(closeColours(meanColour(result, {100, 60}), Qt::red, 40));
    EXPECT_TRUE(closeColours(meanColour(result, {100, 240}), Qt::blue, 40));
}

// The height of the dark bar's middle in a column of a light picture (the clear corners a
// rotation uncovers do not count).
double barMiddle(const QImage &picture, int x)
{
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb pixel = picture.pixel(x, y);
        const double dark = 255 - qGray(pixel);
        if (qAlpha(pixel) > 200 && dark > 128) {
            sum += y * dark;
            weight += dark;
        }
    }
    return weight > 0 ? sum / weight : -1;
}

// Two fingers turning on the photo turn the result by the same angle, clockwise as seen.
TEST(PhotoCropResult, TurnsTheResultByTheFingersRotation)
{
    QImage photo(600, 600, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter(&photo).fillRect(0, 290, 600, 20, Qt::black);
    PhotoCropUser user(photo);
    RWCropView *view = user.view();

    const core::Rect area = view->cropRect();
    const QPoint pivot = user.windowPoint({area.midX() - 100, area.midY()});
    const double radius = 200;
    const double turn = 15 * M_PI / 180;
    auto fingerAt = [&](double angle) {
        return pivot + QPointF(radius * std::cos(angle), radius * std::sin(angle)).toPoint();
    };
    userinput::touches(&user.window).press(0, pivot).press(1, fingerAt(0));
    for (int step = 1; step <= 5; ++step)
        // The first finger stays put: it moves to where it is (Qt's test touches lose the
        // place of a finger marked stationary).
        userinput::touches(&user.window).move(0, pivot).move(1, fingerAt(turn * step / 5));
    userinput::touches(&user.window).release(0, pivot).release(1, fingerAt(turn));
    // The rounded finger positions turn by 15.07 degrees.
    EXPECT_NEAR(view->rotationAngle(), turn, 0.01);
    EXPECT_TRUE(view->userHasModifiedCropArea()) << "a turned photo counts as modified";
    EXPECT_FALSE(view->cropRectView->showsGridMinor()) << "the finer grid goes with the fingers";

    const QImage result = choose(user);
    ASSERT_FALSE(result.isNull());
    const int left = result.width() / 4;
    const int right = result.width() * 3 / 4;
    const double slope = (barMiddle(result, right) - barMiddle(result, left)) / (right - left);
    EXPECT_NEAR(slope, std::tan(turn), 0.03);
}

// A size forced in the output-size dialog: OK there hands over the picture at that size.
TEST(PhotoCropResult, ForcedSizeFromTheDialog)
{
    PhotoCropUser user(twoColourPhoto(510, 510, Qt::Vertical));
    ASSERT_TRUE(user.chooseRatio(1)); // 1:1
    ASSERT_TRUE(user.tapSizeButton());
    ResizeViewController *dialog = user.screen->sizeDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(
        testsupport::runEventsUntil([dialog] { return userinput::reachable(dialog->okButton); }));
    EXPECT_EQ(dialog->lable1->text(), QStringLiteral("510"));
    ASSERT_TRUE(userinput::tap(dialog->switch1));
    ASSERT_TRUE(userinput::tap(dialog->btn2));
    ASSERT_TRUE(userinput::tap(dialog->btn2));
    ASSERT_TRUE(userinput::tap(dialog->okButton));

    ASSERT_TRUE(user.croppedArrives()) << "OK finishes the screen";
    const QImage result = *user.delegate.cropped;
    EXPECT_EQ(result.size(), QSize(512, 512));
    EXPECT_TRUE(closeColours(meanColour(result, {256, 100}), Qt::red, 30));
    EXPECT_TRUE(closeColours(meanColour(result, {256, 400}), Qt::blue, 30));
    EXPECT_EQ(user.view()->forcewh, 1);
}

// A phone's 48-megapixel photo, as the photo path reads it, is cropped whole to 2048 pixels
// on the long side.
TEST(PhotoCropResult, APhonesLargePhotoGivesTheLargestOutput)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("phone.jpg"));
    ASSERT_TRUE(testsupport::fourQuarters(QSize(8000, 6000)).save(path, "JPEG", 90));
    QString error;
    const QImage photo = readPhoto(path, &error);
    ASSERT_FALSE(photo.isNull()) << error.toStdString();

    PhotoCropUser user(photo);
    const QImage result = choose(user);
    EXPECT_EQ(result.size(), QSize(2048, 1536));
    EXPECT_TRUE(testsupport::showsFourQuarters(result));
}

// Without a forced size the long side is capped at 2048.
TEST(PhotoCropResult, CapsTheLongSide)
{
    PhotoCropUser user(twoColourPhoto(4000, 3000, Qt::Horizontal));
    const QImage result = choose(user);
    EXPECT_EQ(result.size(), QSize(2048, 1536));
    EXPECT_TRUE(closeColours(meanColour(result, {500, 768}), Qt::red, 30));
    EXPECT_TRUE(closeColours(meanColour(result, {1548, 768}), Qt::blue, 30));
}

TEST(PhotoCropResult, CancelReportsNoPicture)
{
    PhotoCropUser user(twoColourPhoto(400, 300, Qt::Horizontal));
    ASSERT_TRUE(user.tapToolbar(QStringLiteral("Cancel")));
    EXPECT_EQ(user.delegate.cancels, 1);
    EXPECT_EQ(user.delegate.reporter, user.screen);
    EXPECT_FALSE(user.delegate.cropped.has_value());
    EXPECT_TRUE(user.screen->isVisible()) << "the delegate, not the screen, closes it";
}

} // namespace
