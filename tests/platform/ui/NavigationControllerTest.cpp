/*
 * Drives a NavigationController inside a PhoneWindow and checks the stack of screens, the order of
 * lifecycle callbacks on each push and pop, and what the NavigationBar shows for the top screen.
 * The fixture builds a root screen titled Home, wraps it in the controller, makes that the
 * window's root and shows it. Every screen appends "name:event" strings to one shared log, so a
 * test can compare the ordering across screens as a single list. The last test uses RealAnimations
 * to check that an animated push holds back its final two callbacks until the slide ends.
 */
#include "platform/ui/NavigationController.h"
#include "RealAnimations.h"
#include "RecordingController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ui;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest()
    {
        // Every RecordingController in a test writes into this same log, so one list records the
        // order across screens.
        root = new RecordingController(QStringLiteral("root"), &log);
        root->setTitle(QStringLiteral("Home"));
        navigation = new NavigationController(root);
        window.setRootViewController(navigation);
        window.show();
        // Showing the window has already logged the root's own entries; clearing keeps them out of
        // every test's expectations.
        log.clear();
    }

    QStringList log;
    PhoneWindow window;
    RecordingController *root;
    NavigationController *navigation;
};

} // namespace

TEST_F(NavigationTest, RootIsShownUnderTheBar)
{
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(root->navigationController(), navigation);
    EXPECT_TRUE(root->isVisible());
    // The root view sits below the bar: it starts at y 44 and is 667 - 44 = 623 high.
    EXPECT_EQ(root->view()->geometry(), QRect(0, 44, 375, 667 - 44));
    EXPECT_EQ(navigation->navigationBar()->shownTitle(), QStringLiteral("Home"));
    // With a single screen there is nothing to go back to, so the bar makes no back button.
    EXPECT_EQ(navigation->navigationBar()->backButton(), nullptr);
}

TEST_F(NavigationTest, PushAndPopRunTheLifeCycleInOrder)
{
    // Both passes expect the full sequence right after the call, so outside RealAnimations an
    // animated push or pop finishes its lifecycle at once.
    for (bool animated : {false, true}) {
        log.clear();
        auto *second = new RecordingController(QStringLiteral("second"), &log);
        second->setTitle(QStringLiteral("Second"));
        navigation->pushViewController(second, animated);
        // The new screen loads first; after that the old screen's callback comes before the new
        // screen's, first for "will" and then for "did".
        EXPECT_EQ(log,
            QStringList({"second:didLoad", "root:willDisappear", "second:willAppear",
                "root:didDisappear", "second:didAppear"}));
        EXPECT_EQ(navigation->topViewController(), second);
        EXPECT_EQ(second->view()->geometry(), QRect(0, 44, 375, 667 - 44));
        EXPECT_EQ(navigation->navigationBar()->shownTitle(), QStringLiteral("Second"));
        ASSERT_NE(navigation->navigationBar()->backButton(), nullptr);
        // The back button is labelled with the title of the screen below it.
        EXPECT_TRUE(navigation->navigationBar()->backButton()->text().contains("Home"));

        log.clear();
        // A QPointer lets the check after the deferred deletes see the popped screen go away.
        QPointer<ViewController> popped = navigation->popViewController(animated);
        EXPECT_EQ(popped, second);
        // There is no didLoad on pop, because the root's view already exists.
        EXPECT_EQ(log,
            QStringList({"second:willDisappear", "root:willAppear", "second:didDisappear",
                "root:didAppear"}));
        EXPECT_EQ(navigation->topViewController(), root);
        EXPECT_EQ(navigation->navigationBar()->shownTitle(), QStringLiteral("Home"));
        // The popped screen is deleted once the event loop runs.
        testsupport::runDeferredDeletes();
        EXPECT_TRUE(popped.isNull());
    }
}

TEST_F(NavigationTest, RootIsNeverPopped)
{
    // Popping a stack of one returns null, keeps the root and logs nothing.
    EXPECT_EQ(navigation->popViewController(false), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(NavigationTest, BackButtonPopsTheTopScreen)
{
    navigation->pushViewController(new RecordingController(QStringLiteral("second"), &log), false);
    EXPECT_TRUE(userinput::tap(navigation->navigationBar()->backButton()));
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_EQ(navigation->navigationBar()->backButton(), nullptr);
}

TEST_F(NavigationTest, PopToRootRemovesEveryScreenAbove)
{
    auto *second = new RecordingController(QStringLiteral("second"), &log);
    auto *third = new RecordingController(QStringLiteral("third"), &log);
    navigation->pushViewController(second, false);
    navigation->pushViewController(third, false);
    log.clear();
    const QList<ViewController *> removed = navigation->popToRootViewController(false);
    // The removed screens come back bottom to top. Only the visible top one, third, runs disappear
    // callbacks, and second logs nothing.
    EXPECT_EQ(removed, (QList<ViewController *>{second, third}));
    EXPECT_EQ(log,
        QStringList(
            {"third:willDisappear", "root:willAppear", "third:didDisappear", "root:didAppear"}));
    EXPECT_EQ(navigation->navigationBar()->items().size(), 1);
}

TEST_F(NavigationTest, BarItemsReportTaps)
{
    auto *apply = new BarButtonItem(QStringLiteral("Apply"), BarButtonItem::Style::Done);
    root->navigationItem()->setRightBarButtonItem(apply);
    QSignalSpy triggered(apply, &BarButtonItem::triggered);
    QAbstractButton *button = navigation->navigationBar()->buttonFor(apply);
    ASSERT_NE(button, nullptr);
    // QRect::right() is x + width - 1, so a right edge of 366 puts the button's outer edge 8
    // points inside the 375 width.
    EXPECT_EQ(button->geometry().right(), 375 - 8 - 1);
    EXPECT_TRUE(userinput::tap(button));
    EXPECT_EQ(triggered.count(), 1);

    apply->setEnabled(false);
    // The button of a disabled item is tapped again, and the count must stay at one.
    userinput::tap(navigation->navigationBar()->buttonFor(apply));
    EXPECT_EQ(triggered.count(), 1);
}

TEST_F(NavigationTest, LeftItemsReplaceTheBackButton)
{
    auto *second = new RecordingController(QStringLiteral("second"), &log);
    auto *cancel = new BarButtonItem(QStringLiteral("Cancel"));
    second->navigationItem()->setLeftBarButtonItem(cancel);
    navigation->pushViewController(second, false);
    // A left item takes the place of the back button, even though a screen lies below.
    EXPECT_EQ(navigation->navigationBar()->backButton(), nullptr);
    ASSERT_NE(navigation->navigationBar()->buttonFor(cancel), nullptr);
    EXPECT_EQ(navigation->navigationBar()->buttonFor(cancel)->x(), 8);
}

TEST(NavigationBar, StandaloneBarShowsTitleViewAndPopsItsOwnItems)
{
    NavigationBar bar;
    bar.resize(320, NavigationBar::kHeight);
    bar.show();
    auto *titleView = new QWidget;
    titleView->resize(100, 40);
    auto *first = new NavigationItem;
    first->setTitleView(titleView);
    bar.pushNavigationItem(first, false);
    // Pushing takes over the item and reparents its title view into the bar.
    EXPECT_EQ(first->parent(), &bar);
    EXPECT_EQ(titleView->parentWidget(), &bar);
    // The 100-wide title view is centred in the 320-wide bar: (320 - 100) / 2 = 110.
    EXPECT_EQ(titleView->geometry(), QRect(110, 2, 100, 40));
    EXPECT_TRUE(bar.shownTitle().isEmpty());

    bar.pushNavigationItem(new NavigationItem(QStringLiteral("Tool")), false);
    EXPECT_EQ(bar.shownTitle(), QStringLiteral("Tool"));
    // Only the top item's title view is shown; the covered one comes back when its item is on top
    // again.
    EXPECT_TRUE(titleView->isHidden());
    EXPECT_TRUE(userinput::tap(bar.backButton()));
    EXPECT_EQ(bar.topItem(), first);
    EXPECT_FALSE(titleView->isHidden());
}

TEST_F(NavigationTest, AnimatedPushFinishesItsLifeCycleWhenTheSlideEnds)
{
    RealAnimations real;
    auto *second = new RecordingController(QStringLiteral("second"), &log);
    navigation->pushViewController(second, true);
    // With real timing only the first three entries arrive at once, and the view starts away from
    // its final place.
    EXPECT_EQ(log, QStringList({"second:didLoad", "root:willDisappear", "second:willAppear"}));
    EXPECT_NE(second->view()->geometry(), QRect(0, 44, 375, 667 - 44));
    // Waits for the two "did" callbacks, which come when the slide ends.
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return log.size() == 5; }));
    EXPECT_EQ(log.mid(3), QStringList({"root:didDisappear", "second:didAppear"}));
    EXPECT_EQ(second->view()->geometry(), QRect(0, 44, 375, 667 - 44));
    EXPECT_TRUE(root->view()->isHidden());
}
