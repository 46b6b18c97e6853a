/*
 * Tests HudView's progress clamping, its hide and show timing, and its optional removal from its
 * host on hide. It also tests that StatusHud puts a single shared view over the key window and
 * that this view leaves on its own after a success.
 */
#include "platform/ui/HudView.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/StatusHud.h"
#include "tests/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ui;

TEST(HudView, HidingTakesItOutOfItsHostWhenAsked)
{
    QWidget host;
    host.resize(200, 300);
    auto *hud = new HudView(&host);
    hud->setGeometry(host.rect());
    hud->setMode(HudView::Mode::DeterminateHorizontalBar);
    // Progress above 1 is clamped to 1.
    hud->setProgress(1.5f);
    EXPECT_FLOAT_EQ(hud->progress(), 1.0f);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    EXPECT_TRUE(hud->isShown());
    EXPECT_TRUE(hud->isVisibleTo(&host));
    QSignalSpy hidden(hud, &HudView::hidden);
    hud->hide(true);
    EXPECT_EQ(hidden.count(), 1);
    // Hiding detached it from the host, so the host no longer deletes it and the test must.
    EXPECT_EQ(hud->parentWidget(), nullptr);
    delete hud;
}

TEST(HudView, DelayedHideIsCancelledByShowingAgain)
{
    QWidget host;
    HudView hud(&host);
    hud.show(false);
    // A delayed hide leaves it shown for now. Showing it again cancels the pending hide, so it is
    // still shown after events have run for 120.
    hud.hide(true, 0.05);
    EXPECT_TRUE(hud.isShown());
    hud.show(false);
    testsupport::runEventsFor(120);
    EXPECT_TRUE(hud.isShown());
    hud.hide(false, 0.05);
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return !hud.isShown(); }));
    // Without removal on hide, the view stays a child of the host, only hidden.
    EXPECT_TRUE(hud.parentWidget() == &host && hud.isHidden());
}

TEST(StatusHud, ShowsStatusInTheKeyWindowThenGoesAfterSuccess)
{
    PhoneWindow window;
    window.makeKeyAndVisible();
    StatusHud::showWithStatus(QStringLiteral("Saving"));
    ASSERT_NE(StatusHud::view(), nullptr);
    EXPECT_EQ(StatusHud::view()->parentWidget(), &window);
    EXPECT_EQ(StatusHud::view()->geometry(), window.rect());
    EXPECT_TRUE(StatusHud::isVisible());
    EXPECT_EQ(StatusHud::status(), QStringLiteral("Saving"));

    // Switches the view to Success mode with the new status. It stays visible until the delay has
    // passed.
    StatusHud::dismissWithSuccess(QStringLiteral("Saved to Photo Album"), 0.05);
    EXPECT_EQ(StatusHud::view()->mode(), HudView::Mode::Success);
    EXPECT_EQ(StatusHud::status(), QStringLiteral("Saved to Photo Album"));
    EXPECT_TRUE(StatusHud::isVisible());
    EXPECT_TRUE(testsupport::runEventsUntil([] { return !StatusHud::isVisible(); }));
}
