/*
 * Checks the shared progress HUD. It is one object for the main thread and for a worker thread. It
 * moves to whichever host was given last, and leaves that host when hidden. It is made again after
 * its host destroyed it.
 */
#include "editor/ProgressHUD.h"
#include "platform/ui/HudView.h"

#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "tests/TestSupport.h"

TEST(ProgressHUD, SharedHUDIsOneInstanceForEveryThread)
{
    ui::HudView *hud = ProgressHUD::sharedHUD();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(ProgressHUD::sharedHUD(), hud);
    std::atomic<ui::HudView *> fromWorker = nullptr;
    // The worker blocks until this thread hands back the HUD. That is why events are run here
    // before join: joining first would wait on a worker that never gets its answer.
    std::thread worker([&] { fromWorker = ProgressHUD::sharedHUD(); });
    // The worker's request is answered on this thread.
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return fromWorker != nullptr; }));
    worker.join();
    EXPECT_EQ(fromWorker.load(), hud);
}

TEST(ProgressHUD, SecondHostTakesTheHUD)
{
    QWidget first;
    first.resize(320, 480);
    QWidget second;
    second.resize(375, 667);
    ProgressHUD::ssView(&first);
    ProgressHUD::ssView(&second);
    ui::HudView *hud = ProgressHUD::sharedHUD();
    // The second ssView call moves the HUD out of the first host; it does not add another HUD. It
    // also takes the second host's full size.
    EXPECT_EQ(hud->parentWidget(), &second);
    EXPECT_TRUE(first.findChildren<ui::HudView *>().isEmpty());
    EXPECT_EQ(hud->geometry(), QRect(0, 0, 375, 667));
    EXPECT_TRUE(hud->removeFromSuperViewOnHide());

    hud->setMode(ui::HudView::Mode::DeterminateHorizontalBar);
    hud->setLabelText(QStringLiteral("Rendering..."));
    hud->show(true);
    // Hidden with removeFromSuperViewOnHide set, it is detached but not deleted, as the next
    // checks show.
    hud->hide(true);
    // Hidden, it leaves its host and stays the shared HUD.
    EXPECT_EQ(hud->parentWidget(), nullptr);
    EXPECT_EQ(ProgressHUD::sharedHUD(), hud);
}

TEST(ProgressHUD, AHUDThatWentWithItsHostIsMadeAgain)
{
    {
        QWidget host;
        ProgressHUD::ssView(&host);
    }
    // The first host was destroyed together with the HUD it held, so this call has to make a new
    // one.
    ui::HudView *hud = ProgressHUD::sharedHUD();
    ASSERT_NE(hud, nullptr);
    QWidget host;
    host.resize(100, 100);
    ProgressHUD::ssView(&host);
    EXPECT_EQ(hud->parentWidget(), &host);
}
