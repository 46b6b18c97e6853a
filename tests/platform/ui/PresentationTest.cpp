/*
 * Drives view-controller loading, root installation in a phone-sized window, and modal
 * presentation and dismissal. RecordingController's shared log is used to check the exact order of
 * life-cycle calls and completion blocks. The fixture installs a root controller in a shown window
 * and then clears the log, so each test sees only its own calls. Animations run instantly in this
 * test environment unless a RealAnimations guard is alive, so most presentations here finish
 * before the call returns.
 */
#include "RealAnimations.h"
#include "RecordingController.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/PhoneWindow.h"
#include "tests/TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace ui;

namespace {

class PresentationTest : public ::testing::Test {
protected:
    PresentationTest()
    {
        root = new RecordingController(QStringLiteral("root"), &log);
        window.setRootViewController(root);
        window.show();
        // Setup's own didLoad and appearance entries are dropped here so expectations start from
        // an empty log.
        log.clear();
    }

    QStringList log;
    PhoneWindow window;
    RecordingController *root;
};

} // namespace

TEST(ViewController, ViewIsBuiltOnFirstUseOnly)
{
    QStringList log;
    RecordingController controller(QStringLiteral("c"), &log);
    EXPECT_FALSE(controller.isViewLoaded());
    QWidget *view = controller.view();
    // A second view() call returns the same widget and logs no second didLoad. A fresh view is 375
    // x 667, the same size as the window.
    EXPECT_EQ(controller.view(), view);
    EXPECT_EQ(log, QStringList({"c:didLoad"}));
    EXPECT_EQ(view->size(), QSize(375, 667));
}

TEST(PhoneWindow, RootAppearsWhenTheWindowIsShown)
{
    QStringList log;
    PhoneWindow window;
    window.setRootViewController(new RecordingController(QStringLiteral("root"), &log));
    // Setting the root loads its view at once, but the appearance calls wait until the window is
    // made key and visible.
    EXPECT_EQ(log, QStringList({"root:didLoad"}));
    window.makeKeyAndVisible();
    EXPECT_EQ(PhoneWindow::keyWindow(), &window);
    EXPECT_EQ(log, QStringList({"root:didLoad", "root:willAppear", "root:didAppear"}));
    EXPECT_EQ(window.size(), QSize(375, 667));
    EXPECT_EQ(window.rootViewController()->view()->geometry(), window.rect());
}

TEST_F(PresentationTest, PresentAndDismissRunCompletionsAfterTheLifeCycle)
{
    // Each transition style is run both without and with animation. With instant animations all
    // four runs must log the same order, with the completion last.
    for (auto style : {ViewController::TransitionStyle::CoverVertical,
             ViewController::TransitionStyle::CrossDissolve}) {
        for (bool animated : {false, true}) {
            log.clear();
            auto *modal = new RecordingController(QStringLiteral("modal"), &log);
            modal->setModalTransitionStyle(style);
            root->presentViewController(modal, animated, [&] { log.append("presented"); });
            EXPECT_EQ(log,
                QStringList({"modal:didLoad", "modal:willAppear", "root:willDisappear",
                    "root:didDisappear", "modal:didAppear", "presented"}));
            EXPECT_EQ(root->presentedViewController(), modal);
            EXPECT_EQ(modal->presentingViewController(), root);
            // The modal view is parented to the window, not to the root's view, and covers the
            // whole window at full alpha.
            EXPECT_EQ(modal->view()->parentWidget(), &window);
            EXPECT_EQ(modal->view()->geometry(), window.rect());
            EXPECT_EQ(alpha(modal->view()), 1.0);

            log.clear();
            // A dismissed controller is deleted later, so the guarded pointer turns null only once
            // deferred deletes have run.
            QPointer<ViewController> dismissed = modal;
            // Dismissing from the presented controller reaches its presenter.
            modal->dismissViewController(animated, [&] { log.append("dismissed"); });
            EXPECT_EQ(log,
                QStringList({"modal:willDisappear", "root:willAppear", "modal:didDisappear",
                    "root:didAppear", "dismissed"}));
            EXPECT_EQ(root->presentedViewController(), nullptr);
            testsupport::runDeferredDeletes();
            EXPECT_TRUE(dismissed.isNull());
        }
    }
}

TEST_F(PresentationTest, SecondPresentationIsIgnored)
{
    auto *first = new RecordingController(QStringLiteral("first"), &log);
    root->presentViewController(first, false);
    auto *second = new RecordingController(QStringLiteral("second"), &log);
    bool completed = false;
    // While first is presented, this second request is dropped: its completion never runs and its
    // view is never loaded. The test therefore still owns second and deletes it.
    root->presentViewController(second, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(root->presentedViewController(), first);
    EXPECT_FALSE(second->isViewLoaded());
    delete second;
}

TEST_F(PresentationTest, DismissWithNothingPresentedDoesNothing)
{
    bool completed = false;
    // With nothing presented, dismissal calls no completion and leaves the root visible.
    root->dismissViewController(false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(root->isVisible());
}

TEST_F(PresentationTest, AnimatedPresentationCompletesAfterTheSlide)
{
    // Only while this guard lives do animations take real time. The completion is still pending
    // right after the call and the modal view starts below the top. The event loop is then pumped
    // until the slide ends at the window's rect.
    RealAnimations real;
    auto *modal = new RecordingController(QStringLiteral("modal"), &log);
    bool completed = false;
    root->presentViewController(modal, true, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_GT(modal->view()->y(), 0);
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return completed; }));
    EXPECT_EQ(modal->view()->geometry(), window.rect());
    EXPECT_EQ(log.last(), QStringLiteral("modal:didAppear"));

    completed = false;
    modal->dismissViewController(true, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return completed; }));
    EXPECT_EQ(log.last(), QStringLiteral("root:didAppear"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}
