/*
 * Tests the crop rectangle on its own, inside a phone-sized window, confined to a picture area.
 * Each test builds a fresh Screen, so no rectangle, limit or drag carries over from one case to
 * the next. Corner and inside drags go through the window as a finger would, and the resulting
 * frame is compared point by point. The darkening strips are read back from their widget geometry,
 * or from a grab of the window, to check how they follow the frame and are removed with it.
 */
#include "geometry/NCropRectView.h"
#include "shared/NResizeControl.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include "tests/geometry/RectExpect.h"
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr double kPointTolerance = 0.01;
// The picture the rectangle is confined to, and the area its strips darken.
const core::Rect kLimit(10, 100, 300, 200);
// The strips reach out to this area, so in the strip checks the left strip spans its full height,
// from 88 down to 587.
const core::Rect kWhole(0, 88, 375, 499);

// A phone-sized window with a crop rectangle over a picture, as a tool lays it out.
struct Screen {
    // An aspect of 0 leaves the ratio free. A display-only rectangle is built without corner
    // handles. The limit and the area are set before any drag, so every case starts from the same
    // confinement.
    explicit Screen(const core::Rect &frame, float aspect = 0, bool displayOnly = false)
    {
        window.resize(375, 667);
        QPalette palette = window.palette();
        // The blue background lets the display-only test tell the dimmed picture from the undimmed
        // one by the blue channel alone.
        palette.setColor(QPalette::Window, QColor(60, 120, 200));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.show();
        rect = new NCropRectView(frame, &window, displayOnly);
        rect->haslimit = 1;
        rect->limitrc = kLimit;
        rect->setWholerc(kWhole);
        if (aspect != 0)
            rect->setKeepingAspectRatio_aspect(true, aspect);
    }

    NResizeControl *handle(ResizeHandle which) const
    {
        // Any value other than the first three falls through to the bottom-right handle.
        switch (which) {
        case ResizeHandle::TopLeft:
            return rect->topLeftCornerView;
        case ResizeHandle::TopRight:
            return rect->topRightCornerView;
        case ResizeHandle::BottomLeft:
            return rect->bottomLeftCornerView;
        default:
            return rect->bottomRightCornerView;
        }
    }

    // A finger on the handle's middle, which is the rectangle's corner, moving by `by`.
    bool dragCorner(ResizeHandle which, QPoint by) const
    {
        NResizeControl *control = handle(which);
        const QPoint middle(NResizeControl::kSize / 2, NResizeControl::kSize / 2);
        // This fails when the handle is absent, as on a display-only rectangle, or when the drag
        // does not reach it.
        return control && userinput::drag(control, middle, middle + by);
    }

    // A finger inside the rectangle, away from the handles, moving by `by`.
    void dragInside(QPoint by)
    {
        const core::Rect f = rect->frame();
        // The rectangle's middle is taken as a window point, because dragWindow sends the drag
        // through the window.
        const QPoint from(int(f.midX()), int(f.midY()));
        userinput::dragWindow(&window, from, from + by);
    }

    QWidget window;
    NCropRectView *rect = nullptr;
};

TEST(CropRectView, CornerDragsFollowTheFingerWithinTheLimitAndTheMinimum)
{
    const core::Rect start(60, 130, 200, 120);
    struct Case {
        const char *name;
        ResizeHandle handle;
        QPoint by;
        core::Rect expected;
    };
    // The rectangle starts at (60,130,200,120), and the limit spans x 10 to 310 and y 100 to 300.
    // Moved by (-55,-40), the top-left would land at (5,90); it is clamped to (10,100) while the
    // far corner stays at (260,250). Dragged past the opposite corner, each side stops at the
    // 60-point minimum from the fixed corner: 260 - 60 = 200 and 250 - 60 = 190.
    const Case cases[] = {
        {"top-left out", ResizeHandle::TopLeft, {-20, -10}, {40, 120, 220, 130}},
        {"top-left past the limit", ResizeHandle::TopLeft, {-55, -40}, {10, 100, 250, 150}},
        {"top-left past the opposite corner", ResizeHandle::TopLeft, {300, 200},
            {200, 190, 60, 60}},
        {"top-right out", ResizeHandle::TopRight, {30, -10}, {60, 120, 230, 130}},
        {"top-right past the limit", ResizeHandle::TopRight, {100, -100}, {60, 100, 250, 150}},
        {"bottom-left out", ResizeHandle::BottomLeft, {-30, 40}, {30, 130, 230, 160}},
        {"bottom-left past the limit", ResizeHandle::BottomLeft, {-55, 100}, {10, 130, 250, 170}},
        {"bottom-right in to the minimum", ResizeHandle::BottomRight, {-190, -100},
            {60, 130, 60, 60}},
        {"bottom-right past the limit", ResizeHandle::BottomRight, {100, 100}, {60, 130, 250, 170}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(start);
        ASSERT_TRUE(screen.dragCorner(c.handle, c.by));
        expectRectNear(screen.rect->frame(), c.expected, kPointTolerance);
    }
}

TEST(CropRectView, CornerDragsKeepAFixedRatio)
{
    struct Case {
        const char *name;
        float aspect; // width / height
        core::Rect start;
        ResizeHandle handle;
        QPoint by;
        core::Rect expected;
    };
    // Traced for the second case: the bottom would reach 420 and is held at the limit's 300. That
    // height of 170 asks for 302 points of width, but the limit's right edge at 310 leaves only
    // 250, so the height becomes 250 * 9 / 16 = 140.625. In the collapsed cases the 60-point
    // minimum binds the shorter side and the ratio sets the other: 60 * 16 / 9 = 106.67, and with
    // the bottom-right fixed at (220,220), x becomes 113.33.
    const Case cases[] = {
        {"16:9, mostly across: the height follows", 16.f / 9, {60, 130, 160, 90},
            ResizeHandle::BottomRight, {40, 10}, {60, 130, 200, 112.5}},
        {"16:9 past the limit: the width follows the height", 16.f / 9, {60, 130, 160, 90},
            ResizeHandle::BottomRight, {10, 200}, {60, 130, 250, 140.625}},
        {"1:1 below the limit's bottom: as wide as the new height", 1, {60, 130, 100, 100},
            ResizeHandle::BottomRight, {0, 250}, {60, 130, 170, 170}},
        {"16:9 collapsed from the top-left: about 106.7 x 60", 16.f / 9, {60, 130, 160, 90},
            ResizeHandle::TopLeft, {300, 300}, {113.33, 160, 106.67, 60}},
        {"9:16 collapsed from the bottom-right: 60 x about 106.7", 9.f / 16, {60, 110, 90, 160},
            ResizeHandle::BottomRight, {-80, -200}, {60, 110, 60, 106.67}},
        {"4:3, mostly across from the top-right: the bottom-left stays", 4.f / 3,
            {60, 130, 120, 90}, ResizeHandle::TopRight, {40, -12}, {60, 100, 160, 120}},
        {"4:3 from the bottom-left", 4.f / 3, {100, 130, 120, 90}, ResizeHandle::BottomLeft,
            {-40, 5}, {60, 130, 160, 120}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(c.start, c.aspect);
        ASSERT_TRUE(screen.dragCorner(c.handle, c.by));
        expectRectNear(screen.rect->frame(), c.expected, kPointTolerance);
        // Height over width must come out as the inverse of the width-over-height aspect that each
        // case lists.
        EXPECT_NEAR(
            screen.rect->frame().height() / screen.rect->frame().width(), 1 / c.aspect, 0.001);
    }
}

TEST(CropRectView, MovesStayInsideTheLimit)
{
    struct Case {
        const char *name;
        core::Rect start;
        int haslimit;
        QPoint by;
        core::Rect expected;
    };
    // A rectangle 320 wide cannot fit the 300-wide limit, so a move pins its right edge to the
    // limit's 310 and x becomes -10. With haslimit at 0, nothing clamps and the whole move is
    // taken.
    const Case cases[] = {
        {"inside", {60, 130, 200, 120}, 1, {30, 20}, {90, 150, 200, 120}},
        {"towards the top left", {60, 130, 200, 120}, 1, {-100, -60}, {10, 100, 200, 120}},
        {"wider than the limit", {0, 130, 320, 120}, 1, {-5, 0}, {-10, 130, 320, 120}},
        {"without a limit", {60, 130, 200, 120}, 0, {-100, 200}, {-40, 330, 200, 120}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(c.start);
        screen.rect->haslimit = c.haslimit;
        screen.dragInside(c.by);
        expectRectNear(screen.rect->frame(), c.expected, kPointTolerance);
    }
}

TEST(CropRectView, StripsFollowTheRectangleAfterADrag)
{
    Screen screen({60, 130, 160, 90}, 16.f / 9);
    ASSERT_TRUE(screen.dragCorner(ResizeHandle::BottomRight, {40, 10}));
    // The frame is now (60, 130, 200, 112.5); the strips go around it rounded.
    EXPECT_EQ(screen.rect->backviewl->geometry(), QRect(0, 88, 60, 499));
    // The right strip runs from the frame's right edge at 260 to the area's 375. The top strip
    // fills 88 to 130. The bottom strip starts at 242.5, rounded to 243, and ends at 587.
    EXPECT_EQ(screen.rect->backviewr->geometry(), QRect(260, 88, 115, 499));
    EXPECT_EQ(screen.rect->backviewt->geometry(), QRect(60, 88, 200, 42));
    EXPECT_EQ(screen.rect->backviewd->geometry(), QRect(60, 243, 200, 344));

    // A new area moves nothing until the strips are laid out again.
    screen.rect->setWholerc({0, 60, 375, 560});
    EXPECT_EQ(screen.rect->backviewl->geometry(), QRect(0, 88, 60, 499));
    // reback lays the strips out again from the area last set, so a new area takes effect only
    // after this call.
    screen.rect->reback();
    EXPECT_EQ(screen.rect->backviewl->geometry(), QRect(0, 60, 60, 560));
}

TEST(CropRectView, StripsGoWithTheRectangle)
{
    Screen screen({60, 130, 200, 120});
    QPointer<QWidget> strip = screen.rect->backviewl.data();
    ASSERT_FALSE(strip.isNull());
    // The guarded pointer turns null only if deleting the rectangle also deletes its strip.
    delete screen.rect;
    EXPECT_TRUE(strip.isNull());
}

TEST(CropRectView, DisplayOnlyRectangleDimsAndDrawsItsGridButTakesNoDrag)
{
    Screen screen({60, 130, 210, 120}, 0, true);
    // A display-only rectangle has no corner handles, and the drag inside it must leave the frame
    // where it was.
    EXPECT_EQ(screen.rect->topLeftCornerView, nullptr);
    screen.dragInside({40, 40});
    expectRectNear(screen.rect->frame(), {60, 130, 210, 120}, kPointTolerance);

    const QImage shown = screen.window.grab().toImage();
    const QColor outside = shown.pixelColor(30, 200); // under the left strip
    const QColor inside = shown.pixelColor(100, 150); // the picture in the rectangle
    // A third of the 210-point width is 70 points in from the left edge at 60, which gives x =
    // 130.
    const QColor gridLine = shown.pixelColor(60 + 70, 170); // a third of the width across
    // Dimming shows as the strip's blue falling below 60 % of the blue seen through the rectangle.
    EXPECT_LT(outside.blue(), inside.blue() * 0.6);
    EXPECT_EQ(gridLine, QColor(Qt::white));
}

TEST(CropRectView, KeepingARatioNeedsOneToKeep)
{
    Screen screen({60, 130, 200, 120});
    screen.rect->setKeepingAspectRatio_aspect(false, 1.5f);
    // Turning the ratio off, or passing 0, leaves it free. Otherwise it is stored as height over
    // width, so an aspect of 2 becomes 0.5.
    EXPECT_EQ(screen.rect->fixedAspectRatio, 0);
    screen.rect->setKeepingAspectRatio_aspect(true, 0);
    EXPECT_EQ(screen.rect->fixedAspectRatio, 0);
    screen.rect->setKeepingAspectRatio_aspect(true, 2);
    EXPECT_EQ(screen.rect->fixedAspectRatio, 0.5);
}

} // namespace
