/*
 * Exercises the userinput test helpers against a window holding one button and a panel that can
 * cover its left part. A tap can go straight at a control, or at window coordinates, where
 * whatever widget lies on top receives it. The reachable helper reports whether a control's point
 * is hidden or covered. In those cases tap records a nonfatal failure instead of tapping.
 */
#include "tests/UserInput.h"
#include "platform/ui/Button.h"

#include <QSignalSpy>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A window with a button at (10, 10, 50, 50) and a panel that can be laid over it.
struct Window {
    QWidget window;
    Button *button = new Button(&window);
    QWidget *cover = new QWidget(&window);

    Window()
    {
        window.resize(200, 200);
        button->setGeometry(10, 10, 50, 50);
        // The panel spans window x 0 to 40, over the button's left 30 pixels. Button point (5, 5)
        // is therefore covered, while (45, 5), at window x 55, is not.
        cover->setGeometry(0, 0, 40, 200);
        cover->hide();
        window.show();
    }
};

} // namespace

TEST(UserInput, ATapReachesAVisibleControlThroughItsWindow)
{
    Window w;
    QSignalSpy clicked(w.button, &Button::clicked);
    EXPECT_TRUE(userinput::tap(w.button));
    EXPECT_EQ(clicked.count(), 1);
    // Window point (30, 30) falls inside the button's 10-to-60 square; (100, 100) falls outside
    // it, so the count stays at 2.
    userinput::tapWindow(&w.window, QPoint(30, 30));
    EXPECT_EQ(clicked.count(), 2);
    userinput::tapWindow(&w.window, QPoint(100, 100));
    EXPECT_EQ(clicked.count(), 2);
}

TEST(UserInput, HiddenOrCoveredControlsCannotBeTapped)
{
    Window w;
    QSignalSpy clicked(w.button, &Button::clicked);

    w.cover->show();
    EXPECT_FALSE(userinput::reachable(w.button, QPoint(5, 5)));
    EXPECT_TRUE(userinput::reachable(w.button, QPoint(45, 5)));
    EXPECT_NONFATAL_FAILURE(userinput::tap(w.button, QPoint(5, 5)), "covered by");
    // The covering panel takes the window's tap, as it takes a finger's.
    userinput::tapWindow(&w.window, QPoint(20, 20));
    EXPECT_EQ(clicked.count(), 0);

    w.cover->hide();
    w.button->hide();
    EXPECT_FALSE(userinput::reachable(w.button));
    EXPECT_NONFATAL_FAILURE(userinput::tap(w.button), "hidden");
    EXPECT_EQ(clicked.count(), 0);
}

TEST(UserInput, ADragMovesThroughTheWindowToItsEnd)
{
    Window w;
    QStringList events;
    QObject::connect(w.button, &Control::touchDown, [&] { events << "down"; });
    QObject::connect(w.button, &Control::touchUpOutside, [&] { events << "outside"; });
    // The drag ends at x 150, beyond the button's 50-pixel width, so the press is expected to be
    // followed by a release outside.
    EXPECT_TRUE(userinput::drag(w.button, QPoint(10, 10), QPoint(150, 10), 5, 0));
    EXPECT_EQ(events, QStringList({"down", "outside"}));
}
