#include "platform/ui/ScrollView.h"
#include "platform/ui/Button.h"
#include "tests/UserInput.h"

#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

using namespace ui;

namespace {

class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest()
    {
        scroll.resize(320, 80);
        scroll.setContentSize(QSizeF(1000, 0));
        button = new Button(scroll.contentView());
        button->setGeometry(100, 0, 60, 80);
        scroll.show();
        QObject::connect(&scroll, &ScrollView::willBeginDragging, [this] { log << "begin"; });
        QObject::connect(&scroll, &ScrollView::didEndDragging,
            [this](bool decelerate) { log << (decelerate ? "end+decelerate" : "end"); });
        QObject::connect(&scroll, &ScrollView::didEndDecelerating, [this] { log << "stopped"; });
        QObject::connect(button, &Control::touchCancel, [this] { log << "cancel"; });
        QObject::connect(button, &Button::clicked, [this] { log << "click"; });
    }

    // A finger dragging from x0 to x1 of the given widget, in steps of `step` points.
    void drag(QWidget *on, int x0, int x1, int step)
    {
        EXPECT_TRUE(userinput::drag(on, QPoint(x0, 40), QPoint(x1, 40), std::abs(x1 - x0) / step));
    }

    ScrollView scroll;
    Button *button;
    QStringList log;
};

} // namespace

TEST_F(ScrollViewTest, SlowDragEndsWithoutDeceleration)
{
    // One point every 10 ms: too slow to carry on after the release. The first nine points
    // only decide that the touch is a drag; the remaining 91 scroll.
    drag(&scroll, 300, 200, 1);
    EXPECT_EQ(log, QStringList({"begin", "end"}));
    EXPECT_EQ(scroll.contentOffset(), QPointF(91, 0));
}

TEST_F(ScrollViewTest, FlingDeceleratesAndReportsItsEnd)
{
    drag(&scroll, 300, 200, 20);
    EXPECT_EQ(log, QStringList({"begin", "end+decelerate", "stopped"}));
    EXPECT_GT(scroll.contentOffset().x(), 100);
    EXPECT_FALSE(scroll.isDecelerating());
}

// A main thread busy with other work handles each step of the flick 150 ms late: the speed is
// the finger's, taken from when the events say it moved, not from when they were handled.
TEST_F(ScrollViewTest, AFlickHandledLateStillDecelerates)
{
    QObject::connect(&scroll, &ScrollView::didScroll, [this] {
        if (!scroll.isDecelerating())
            QThread::msleep(150);
    });
    drag(&scroll, 300, 200, 20);
    EXPECT_EQ(log, QStringList({"begin", "end+decelerate", "stopped"}));
}

TEST_F(ScrollViewTest, DragIsClampedToTheContent)
{
    drag(&scroll, 100, 300, 20);
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 0));
    drag(&scroll, 300, 0, 50);
    drag(&scroll, 300, 0, 50);
    drag(&scroll, 300, 0, 50);
    EXPECT_EQ(scroll.contentOffset(), QPointF(1000 - 320, 0));
}

TEST_F(ScrollViewTest, ControlsKeepTheirTouchByDefault)
{
    // The button follows the whole touch and sees it end inside itself.
    drag(button, 30, 0, 1);
    EXPECT_EQ(scroll.contentOffset(), QPointF(0, 0));
    EXPECT_EQ(log, QStringList({"click"}));
}

TEST(ScrollView, SubclassMayTakeTouchesFromControls)
{
    class CancellingScrollView : public ScrollView {
    protected:
        bool touchesShouldCancelInContentView(QWidget *) const override { return true; }
    };
    CancellingScrollView scroll;
    scroll.resize(320, 80);
    scroll.setContentSize(QSizeF(1000, 0));
    auto *button = new Button(scroll.contentView());
    button->setGeometry(100, 0, 60, 80);
    scroll.show();
    QStringList log;
    QObject::connect(button, &Control::touchCancel, [&] { log << "cancel"; });
    QObject::connect(button, &Control::touchUpInside, [&] { log << "inside"; });
    QObject::connect(&scroll, &ScrollView::willBeginDragging, [&] { log << "begin"; });
    // Down on the button at x 130 of the scroll view, then twenty points left, one at a time.
    userinput::Finger finger(button, QPoint(30, 40));
    finger.moveBy(QPoint(-20, 0), 20);
    finger.lift();
    EXPECT_EQ(log, QStringList({"cancel", "begin"}));
    EXPECT_DOUBLE_EQ(scroll.contentOffset().x(), 11);
}

TEST(ScrollView, OffsetsFromCodeAreNotClamped)
{
    ScrollView scroll;
    scroll.resize(100, 50);
    scroll.setContentSize(QSizeF(300, 0));
    QSignalSpy scrolled(&scroll, &ScrollView::didScroll);
    QSignalSpy ended(&scroll, &ScrollView::didEndScrollingAnimation);
    scroll.setContentOffset(QPointF(-40, 0), false);
    EXPECT_EQ(scroll.contentOffset(), QPointF(-40, 0));
    EXPECT_EQ(scroll.contentView()->x(), 40);
    scroll.setContentOffset(QPointF(900, 0), true);
    EXPECT_EQ(scroll.contentOffset(), QPointF(900, 0));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_GE(scrolled.count(), 2);
}
