/*
 * Shows a MixSetViewController's view in the shared PnMenuOpt popover over a plain coloured host
 * widget, then checks it through pixels and simulated input. The tests cover the sliders' start
 * values and their reports to the delegate, taps inside and outside the bubble, a second popover
 * replacing the first, the arrow's side and drawing for four anchor rectangles, and an optional
 * saved screenshot. Each test opens the popover through the fixture's `open`. TearDown dismisses
 * the shared menu and runs deferred deletions, so no popover carries into the next test.
 */
#include "dubbing/MixSetViewController.h"
#include "dubbing/PnMenuOpt.h"
#include "dubbing/PnMenuOptView.h"
#include "dubbing/VolChange.h"
#include "platform/ui/FloatSlider.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// A blue unlike either grey, so a pixel read tells the host showing through apart from anything
// the popover draws.
const QColor kHostColour(20, 40, 120);
// The two greys the arrow cases expect: Up and Left arrows are checked against this one, Down and
// Right against kContentGrey.
const QRgb kBubbleGrey = qRgb(242, 242, 242);
const QRgb kContentGrey = qRgb(249, 249, 249);

// Keeps every value each callback receives, in order, so a test can check both how many reports
// came and the last one; ss1change goes to `voice`, ss2change to `music`.
struct VolumeRecorder : VolChange {
    std::vector<float> voice, music;
    void ss1change(float volume) override { voice.push_back(volume); }
    void ss2change(float volume) override { music.push_back(volume); }
};

// `recorder` is declared before `host` and `mixset`, so it is destroyed after them and
// `mixset->delegate` never points at a destroyed recorder.
class MixPopover : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 375×667 host that fills its own background, so a grab shows kHostColour wherever
        // nothing else is drawn.
        host = std::make_unique<QWidget>();
        host->resize(375, 667);
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, kHostColour);
        host->setPalette(palette);
        host->show();
        mixset = std::make_unique<MixSetViewController>();
        // Starting volumes the sliders must show once the popover opens: 0.5 for slider1 and 2.0
        // for slider2.
        mixset->s1volumn = 0.5f;
        mixset->s2volumn = 2.0f;
        mixset->delegate = &recorder;
    }
    void TearDown() override
    {
        PnMenuOpt::dismissMenu();
        testsupport::runDeferredDeletes();
    }

    PnMenuOptView *open(const QRect &rect)
    {
        // The rectangle is in host coordinates. The returned menu view can be null, so every
        // caller asserts on it.
        PnMenuOpt::showMenuInView_fromRect_item(host.get(), rect, mixset->view());
        return PnMenuOpt::sharedMenu()->menuView();
    }
    QRgb pixel(QPoint windowPoint) const
    {
        // Grabs the whole host each time and masks off alpha, so comparisons use only RGB.
        return host->grab().toImage().pixel(windowPoint) & 0xffffff;
    }

    VolumeRecorder recorder;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<MixSetViewController> mixset;
};

TEST_F(MixPopover, SlidersStartAtTheOpenersVolumesAndReportEveryMove)
{
    // A rectangle near the host's bottom (y 600 of 667) leaves room only above it, so the arrow
    // points down.
    PnMenuOptView *menu = open(QRect(150, 600, 60, 40));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->arrowDirection(), PnArrowDirection::Down);
    EXPECT_FLOAT_EQ(mixset->slider1->value(), 0.5f);
    EXPECT_FLOAT_EQ(mixset->slider2->value(), 2.0f);

    ui::FloatSlider *voice = mixset->slider1;
    const QPoint voiceThumb = voice->thumbRect().center().toPoint();
    // Dragging 30 points past the right end should pin the voice at 5.0; more than two reports
    // show values are sent during the drag, not only on release.
    ASSERT_TRUE(userinput::drag(voice, voiceThumb, QPoint(voice->width() + 30, voiceThumb.y())));
    ASSERT_GT(recorder.voice.size(), 2u) << "reported only at the end";
    EXPECT_FLOAT_EQ(recorder.voice.back(), 5.0f);
    EXPECT_TRUE(recorder.music.empty());

    ui::FloatSlider *music = mixset->slider2;
    const QPoint musicThumb = music->thumbRect().center().toPoint();
    // Dragging 30 points left of the slider's start should pin the music at 0.1.
    ASSERT_TRUE(userinput::drag(music, musicThumb, QPoint(-30, musicThumb.y())));
    ASSERT_FALSE(recorder.music.empty());
    EXPECT_FLOAT_EQ(recorder.music.back(), 0.1f);
}

TEST_F(MixPopover, TapInsideKeepsItOpenAndTapOutsideClosesIt)
{
    PnMenuOptView *menu = open(QRect(150, 600, 60, 40));
    ASSERT_NE(menu, nullptr);
    QWidget *window = host.get();
    // The bubble's padding, beside the sheet.
    const QPoint padding = menu->mapTo(window, QPoint(3, menu->contentView()->height() / 2));
    // The deferred deletions are run before checking, so a close done through deleteLater would
    // already show here.
    userinput::tapWindow(window, padding);
    testsupport::runDeferredDeletes();
    ASSERT_NE(PnMenuOpt::sharedMenu()->menuView(), nullptr);
    EXPECT_TRUE(userinput::reachable(mixset->slider1));

    // A point far from the bubble, on the overlay only.
    userinput::tapWindow(window, QPoint(20, 20));
    EXPECT_TRUE(testsupport::runEventsUntil([] { return !PnMenuOpt::sharedMenu()->menuView(); }));
    EXPECT_EQ(pixel(QPoint(20, 20)), kHostColour.rgb() & 0xffffff);
    // The spot where the bubble stood now hits the host itself, so no overlay widget remains.
    EXPECT_EQ(userinput::widgetAt(window, QPoint(180, 560)), window) << "overlay left behind";

    // The sheet outlives the bubble and shows again with what the user set.
    ASSERT_TRUE(mixset->isViewLoaded());
    // Setting the value directly and then reopening shows the same controller's view being reused,
    // not rebuilt.
    mixset->slider1->setValue(3.0f);
    menu = open(QRect(150, 600, 60, 40));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(userinput::reachable(mixset->slider1));
    EXPECT_FLOAT_EQ(mixset->slider1->value(), 3.0f);
}

TEST_F(MixPopover, OpeningAnotherReplacesTheFirst)
{
    open(QRect(150, 600, 60, 40));
    VolumeRecorder other;
    MixSetViewController second;
    second.delegate = &other;
    // A second popover in another place, with its own controller and recorder.
    PnMenuOpt::showMenuInView_fromRect_item(host.get(), QRect(100, 50, 40, 30), second.view());
    testsupport::runDeferredDeletes();
    // The deletions are run first, so the first popover's view must already be gone and exactly
    // one menu view is left.
    EXPECT_EQ(host->findChildren<PnMenuOptView *>().size(), 1);
    EXPECT_FALSE(userinput::reachable(mixset->slider1));
    EXPECT_TRUE(userinput::reachable(second.slider1));
    PnMenuOpt::dismissMenu();
    testsupport::runDeferredDeletes();
}

struct ArrowCase {
    const char *name;
    QRect rect;
    PnArrowDirection direction;
    QPoint inward; // one step from the tip into the arrow
    QPoint aside; // one step from the tip beside the arrow
    QRgb fill;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ArrowCase &c, std::ostream *out)
{
    *out << c.name;
}

// Each rectangle sits against one side of the host (top, bottom, left edge, right edge), leaving
// room only on the opposite side, which sets the arrow's direction.
const ArrowCase kArrows[] = {
    {"Up", {100, 50, 40, 30}, PnArrowDirection::Up, {0, 1}, {2, 1}, kBubbleGrey},
    {"Down", {150, 600, 60, 40}, PnArrowDirection::Down, {0, -1}, {2, -1}, kContentGrey},
    {"Left", {10, 10, 40, 640}, PnArrowDirection::Left, {1, 0}, {1, 2}, kBubbleGrey},
    {"Right", {320, 10, 40, 640}, PnArrowDirection::Right, {-1, 0}, {-1, 2}, kContentGrey},
};

class MixPopoverArrow : public MixPopover, public ::testing::WithParamInterface<ArrowCase> { };

// The arrow is drawn from the inset edge towards the rectangle, and nothing is drawn beside
// it: the host shows through the overlay there.
TEST_P(MixPopoverArrow, PointsAtTheRectangle)
{
    const ArrowCase &arrow = GetParam();
    PnMenuOptView *menu = open(arrow.rect);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->arrowDirection(), arrow.direction);
    const QRect frame = menu->geometry();
    // The arrow's offset along its edge, from the frame's left for Up and Down arrows and from its
    // top for Left and Right arrows.
    const int along = qRound(menu->arrowPosition());
    QPoint tip;
    switch (arrow.direction) {
    case PnArrowDirection::Up:
        // The tip is taken 3 pixels inside the frame on the arrow's side.
        tip = {frame.left() + along, frame.top() + 3};
        break;
    case PnArrowDirection::Down:
        tip = {frame.left() + along, frame.bottom() - 3};
        break;
    case PnArrowDirection::Left:
        tip = {frame.left() + 3, frame.top() + along};
        break;
    default:
        tip = {frame.right() - 3, frame.top() + along};
        break;
    }
    // The arrow's middle lies on the rectangle's middle line.
    if (arrow.direction == PnArrowDirection::Up || arrow.direction == PnArrowDirection::Down) {
        EXPECT_NEAR(tip.x(), arrow.rect.center().x(), 1);
    } else {
        EXPECT_NEAR(tip.y(), arrow.rect.center().y(), 1);
    }
    // Six steps inward from the tip must show the case's grey, and four steps aside must show the
    // host.
    EXPECT_EQ(pixel(tip + 6 * arrow.inward), arrow.fill & 0xffffff);
    EXPECT_EQ(pixel(tip + 4 * arrow.aside), kHostColour.rgb() & 0xffffff);
}

// Names each instance after its case, such as "Up".
INSTANTIATE_TEST_SUITE_P(MixPopover, MixPopoverArrow, ::testing::ValuesIn(kArrows),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MixPopover, ScreenshotIsKept)
{
    // The screenshot is kept only when this variable names a folder; otherwise the test is
    // skipped.
    const QString folder = qEnvironmentVariable("REELHUE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "no screenshot folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    open(QRect(150, 600, 60, 40));
    const QString path = QDir(folder).filePath("mix-popover.png");
    ASSERT_TRUE(host->grab().toImage().save(path));
    // The image is read back from disk, so the check covers the saved file and not only the grab.
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // The sheet's grey is in the picture, where the bubble stands above the rectangle.
    const QPoint sheet = mixset->view()->mapTo(host.get(), QPoint(2, 2));
    EXPECT_EQ(saved.pixel(sheet) & 0xffffff, kContentGrey & 0xffffff);
}

} // namespace
