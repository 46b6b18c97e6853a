#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "tests/UserInput.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A 300 x 200 view zooming a 300 x 200 picture, with the content kept to a 200 x 100 frame
// at (50, 50) by its inset.
class ScrollViewZoom : public ::testing::Test {
protected:
    ScrollViewZoom()
    {
        scroll.resize(300, 200);
        picture = new QWidget(scroll.contentView());
        picture->resize(300, 200);
        scroll.setZoomingView(picture);
        scroll.setContentSize(QSizeF(300, 200));
        scroll.setMaximumZoomScale(4);
        scroll.setContentInset(QMarginsF(50, 50, 50, 50));
        scroll.setContentOffset(QPointF(-50, -50));
        scroll.show();
    }

    // Two fingers at `a` and `b` moving to `a2` and `b2` in five steps.
    void twoFingers(QPoint a, QPoint b, QPoint a2, QPoint b2)
    {
        userinput::touches(&scroll).press(0, a).press(1, b);
        for (int step = 1; step <= 5; ++step) {
            userinput::touches(&scroll)
                .move(0, a + (a2 - a) * step / 5)
                .move(1, b + (b2 - b) * step / 5);
        }
        userinput::touches(&scroll).release(0, a2).release(1, b2);
    }

    ScrollView scroll;
    QWidget *picture = nullptr;
};

TEST_F(ScrollViewZoom, ZoomToRectFillsTheFrameInsideTheInset)
{
    struct Case {
        const char *name;
        QRectF rect;
        double scale;
        QPointF topLeftOnScreen; // where the rectangle's top-left corner lands
    };
    const Case cases[] = {
        {"a rectangle of the frame's shape", {100, 50, 100, 50}, 2, {50, 50}},
        {"a taller one is centred across", {100, 50, 50, 50}, 2, {100, 50}},
        {"the scale stops at its maximum", {140, 90, 10, 5}, 4, {130, 90}},
        {"and at its minimum", {0, 0, 300, 200}, 1, {0, 0}},
        {"the content does not leave the frame", {0, 0, 50, 50}, 2, {50, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scroll.zoomToRect(c.rect);
        EXPECT_DOUBLE_EQ(scroll.zoomScale(), c.scale);
        EXPECT_EQ(picture->size(), (QSizeF(300, 200) * c.scale).toSize());
        const QPointF corner = scroll.pointFromZoomingView(c.rect.topLeft());
        EXPECT_NEAR(corner.x(), c.topLeftOnScreen.x(), 1e-9);
        EXPECT_NEAR(corner.y(), c.topLeftOnScreen.y(), 1e-9);
    }
}

TEST_F(ScrollViewZoom, DragsStayInsideTheInset)
{
    scroll.zoomToRect(QRectF(0, 0, 100, 50)); // scale 2
    ASSERT_TRUE(userinput::drag(&scroll, QPoint(150, 100), QPoint(290, 190)));
    // The content's top-left corner cannot come inside the frame's.
    EXPECT_EQ(scroll.contentOffset(), QPointF(-50, -50));
    for (int drag = 0; drag < 3; ++drag)
        ASSERT_TRUE(userinput::drag(&scroll, QPoint(280 - drag, 180), QPoint(10, 10)));
    // Nor its bottom-right corner.
    EXPECT_EQ(scroll.contentOffset(), QPointF(600 - 250, 400 - 150));
}

TEST_F(ScrollViewZoom, PinchZoomsAboutTheFingers)
{
    QSignalSpy zoomed(&scroll, &ScrollView::didZoom);
    QSignalSpy ended(&scroll, &ScrollView::didEndZooming);
    const QPointF held = scroll.pointToZoomingView(QPointF(150, 100));
    // Fingers 40 points apart spread to 80 about (150, 100).
    twoFingers(QPoint(130, 100), QPoint(170, 100), QPoint(110, 100), QPoint(190, 100));
    EXPECT_NEAR(scroll.zoomScale(), 2, 1e-9);
    const QPointF now = scroll.pointFromZoomingView(held);
    EXPECT_NEAR(now.x(), 150, 1e-9);
    EXPECT_NEAR(now.y(), 100, 1e-9);
    EXPECT_GT(zoomed.count(), 0);
    EXPECT_EQ(ended.count(), 1);

    // Pinching in stops at the minimum scale.
    twoFingers(QPoint(50, 100), QPoint(250, 100), QPoint(140, 100), QPoint(160, 100));
    EXPECT_DOUBLE_EQ(scroll.zoomScale(), 1);
}

TEST_F(ScrollViewZoom, OneFingerIsNoPinch)
{
    userinput::touches(&scroll).press(0, QPoint(100, 100));
    userinput::touches(&scroll).move(0, QPoint(200, 150));
    userinput::touches(&scroll).release(0, QPoint(200, 150));
    EXPECT_DOUBLE_EQ(scroll.zoomScale(), 1);
}

TEST_F(ScrollViewZoom, RotationFollowsTwoFingersTurning)
{
    RotationGestureRecognizer rotation(&scroll);
    QList<RotationGestureRecognizer::State> states;
    QObject::connect(&rotation, &RotationGestureRecognizer::rotated,
        [&states](RotationGestureRecognizer::State state) { states << state; });
    // The second finger turns a quarter clockwise (y down) about the first.
    const QPoint pivot(100, 100);
    userinput::touches(&scroll).press(0, pivot).press(1, pivot + QPoint(80, 0));
    double seen = 0;
    for (int step = 1; step <= 6; ++step) {
        const double angle = M_PI / 2 * step / 6;
        // The first finger stays put: it moves to where it is (Qt's test touches lose the
        // place of a finger marked stationary).
        userinput::touches(&scroll).move(0, pivot).move(
            1, pivot + QPointF(80 * std::cos(angle), 80 * std::sin(angle)).toPoint());
        QCoreApplication::processEvents();
        seen = rotation.rotation();
    }
    EXPECT_NEAR(seen, M_PI / 2, 0.02);
    userinput::touches(&scroll).release(0, pivot).release(1, pivot + QPoint(0, 80));
    ASSERT_GE(states.size(), 3);
    EXPECT_EQ(states.front(), RotationGestureRecognizer::State::Began);
    EXPECT_EQ(states.back(), RotationGestureRecognizer::State::Ended);
}

} // namespace
