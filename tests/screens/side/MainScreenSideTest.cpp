/*
 * Drives the main screen through what the item bar opens: the settings sheet that picks the export
 * quality, the cross-promotion popup, and the ad banner that lifts the item bar. The fixture drops
 * the stored quality, stubs desktop application lookup and URL opening, empties Documents and
 * resets the promotion list. Only then does a test build the app through MainScreenUser. Each wait
 * goes through testsupport::runEventsUntil, so animations, exports and list loads can finish
 * before geometry or state is checked.
 */
#include "PromoFixtures.h"
#include "app/AppFactories.h"
#include "editor/MainItemBar.h"
#include "editor/ProgressHUD.h"
#include "editor/QKButtonItem.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/Asset.h"
#include "platform/media/ExportPreset.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BannerView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/HudView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UrlOpener.h"
#include "screens/side/PromoList.h"
#include "screens/side/PromoPopup.h"
#include "screens/side/RecViewController.h"
#include "screens/side/SetViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/editor/SourceLoads.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <optional>

using namespace promofixtures;

namespace {

// The user-defaults key that holds the chosen quality. It is removed before and after each test so
// one test's choice cannot reach the next.
const QString kQualityKey = QStringLiteral("dim1");
// The share sheet's entry that hands the export to other applications.
constexpr int kMoreTarget = 5;

// The app as it starts, with the real side screens, the cross-promotion list as launch leaves
// it without a server (and, when given, a cached document), and no other applications on the
// desktop.
class MainScreenSideTest : public ::testing::Test {
protected:
    MainScreenSideTest()
    {
        core::UserDefaults::standard().removeKey(kQualityKey);
        // An empty application list means no desktop application can take the video, which leads
        // to the not-available alert in the settings test; the opener reports success without
        // opening anything.
        ui::DesktopApplications::setLookup(
            [](const QString &) { return QList<ui::DesktopApplications::Application>(); });
        ui::UrlOpener::setOpener([](const QUrl &) { return true; });
        clearDocuments();
        PromoList::resetForLaunch();
    }
    // Hands empty functions back to both hooks and drops the stored quality again.
    ~MainScreenSideTest() override
    {
        ui::DesktopApplications::setLookup({});
        ui::UrlOpener::setOpener({});
        core::UserDefaults::standard().removeKey(kQualityKey);
    }

    // The app is built here rather than in the constructor, so a test can first write a cached
    // document, as the last test does.
    void launch() { user.emplace(appFactories()); }
    CaptureViewController *screen() const { return user->screen; }
    // The banner the screen shows once it is in place above the item bar's old place; null
    // when none comes.
    ui::BannerView *bannerInPlace() const
    {
        ui::BannerView *shown = nullptr;
        testsupport::runEventsUntil(
            [&] {
                for (auto *banner : screen()->view()->findChildren<ui::BannerView *>()) {
                    // QRect::bottom() is inclusive, so a bottom of height - 1 puts the banner
                    // flush with the view's lower edge.
                    if (banner->isVisible()
                        && banner->geometry().bottom() == screen()->view()->height() - 1)
                        shown = banner;
                }
                // Both the screen's ad flag and a placed banner must hold. After 10 s the wait
                // gives up and the function returns whatever was found, possibly null.
                return screen()->showads() == 1 && shown;
            },
            10000);
        return shown;
    }

    // Optional so the app exists only after launch() and is destroyed with the fixture.
    std::optional<MainScreenUser> user;
};

} // namespace

TEST_F(MainScreenSideTest, SettingsPicksTheQualityOfTheNextExportAndDoneClosesThem)
{
    launch();
    // The item bar settles above the banner first.
    ASSERT_NE(bannerInPlace(), nullptr);
    // A 1280×720 source makes the medium preset's scaling visible in the probed output size.
    const QString clip = testsupport::sizedClip(1280, 720);
    ASSERT_TRUE(loadSource(screen(), clip));
    ASSERT_EQ(screen()->asset()->path(), clip);
    ASSERT_TRUE(user->tapItem(MainItemTag::kSettings));
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        auto *navigation
            = qobject_cast<ui::NavigationController *>(screen()->presentedViewController());
        return navigation && navigation->isVisible();
    }));
    auto *navigation
        = qobject_cast<ui::NavigationController *>(screen()->presentedViewController());
    auto *settings = qobject_cast<SetViewController *>(navigation->topViewController());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(
        navigation->modalTransitionStyle(), ui::ViewController::TransitionStyle::CrossDissolve);

    // Section 0, row 1 is the medium row; tapping it must move the checkmark there.
    ui::TableViewCell *medium = settings->tableView()->cellForRow({0, 1});
    ASSERT_TRUE(userinput::tap(medium));
    EXPECT_EQ(medium->accessoryType(), ui::TableViewCell::AccessoryType::Checkmark);
    ui::BarButtonItem *done = navigation->navigationBar()->topItem()->rightBarButtonItem();
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(tapBarItem(navigation->navigationBar(), done));
    // Done must dismiss the presented navigation controller and leave the main screen visible
    // before the share starts.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return !screen()->presentedViewController() && screen()->isVisible(); }));

    // The next export is made at the medium size.
    ASSERT_TRUE(user->chooseShare(kMoreTarget));
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] {
            const auto session = screen()->exportSession();
            // A status from Completed onward ends the wait only once the progress HUD is hidden
            // too; the limit is 60 s.
            return session && session->status() >= media::ExportSession::Status::Completed
                && !ProgressHUD::sharedHUD()->isShown();
        },
        60000));
    EXPECT_EQ(screen()->exportSession()->presetName(), media::ExportPreset::MediumQuality);
    const QJsonObject video
        = testsupport::probe(screen()->outmp4())["streams"].toArray()[0].toObject();
    // Medium turns 1280×720 into 960×540, three quarters of each side.
    EXPECT_EQ(video["width"].toInt(), 960);
    EXPECT_EQ(video["height"].toInt(), 540);
    // No application takes videos here; the alert saying so is closed.
    ui::AlertView *alert = nullptr;
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        alert = user->window->findChild<ui::AlertView *>();
        // An alert that is already closing does not count.
        return alert && !alert->isClosing();
    }));
    EXPECT_EQ(alert->message(), QStringLiteral("Extend application is not available!"));
    userinput::tap(alert->button(0));
}

TEST_F(MainScreenSideTest, MoreOpensTheCrossPromotionPopupAndItsCloseButtonClosesIt)
{
    launch();
    ASSERT_NE(bannerInPlace(), nullptr);
    ASSERT_TRUE(user->tapItem(MainItemTag::kMore));
    // The popup records the screen that opened it.
    ASSERT_EQ(PromoPopup::recView(), screen());
    RecViewController *popup = PromoPopup::recScreen();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return popup->closeButton() && userinput::reachable(popup->closeButton()); }));
    // The popup lives in the app's own window.
    EXPECT_EQ(popup->view()->window(), user->window);
    ASSERT_TRUE(userinput::tap(popup->closeButton()));
    // recScreen() returns null once the popup has closed.
    ASSERT_TRUE(testsupport::runEventsUntil([] { return !PromoPopup::recScreen(); }));
    // The item bar is a user's again.
    EXPECT_TRUE(userinput::reachable(itemBarButton(screen()->tabbar(), MainItemTag::kMore)));
}

TEST_F(MainScreenSideTest, WithAdsAllowedAtLaunchTheBannerLiftsTheItemBarBy50)
{
    // After resetForLaunch, with no server and no cache, the list allows ads before the app
    // starts.
    ASSERT_EQ(PromoList::isshowads(), 1);
    launch();
    ui::BannerView *banner = bannerInPlace();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(userinput::reachable(banner));
    EXPECT_EQ(banner->size(), QSize(320, 50));
    const QRect lifted = screen()->tabbar()->geometry();
    // Because bottom() is inclusive, bottom + 1 equal to the banner's top means the item bar rests
    // directly on the banner.
    EXPECT_EQ(lifted.bottom() + 1, banner->geometry().top());
    EXPECT_TRUE(testsupport::saveScreenshot(user->window, "main-screen-banner.png"));

    // Taken down, the banner goes and the item bar comes back down by the banner's height.
    screen()->removeAds();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !banner->isVisible(); }));
    // The item bar moves back down by exactly the banner's 50-point height.
    EXPECT_EQ(screen()->tabbar()->geometry(), lifted.translated(0, 50));
}

TEST_F(MainScreenSideTest, ABannerTakenDownComesBackAtTheNextCheckOnceAdsAreAllowed)
{
    // A cached document turns ads off for this launch.
    writeDocuments(QStringLiteral("gift.json"), document(1, entries(3), 0));
    launch();
    // The cached flags word of 0 is what turned ads off.
    ASSERT_EQ(PromoList::isshowads(), 0);
    const QRect low = screen()->tabbar()->geometry();

    int version = 0;
    // Loading a document whose flags word is 8 allows ads again. The banner then arrives and lifts
    // the item bar by 50.
    PromoList::loadjson_pver(document(1, {}, 8), version);
    ASSERT_NE(bannerInPlace(), nullptr);
    EXPECT_EQ(screen()->tabbar()->geometry(), low.translated(0, -50));

    // removeAds acts at once: the flag reads 0 and the item bar is back low before any events run.
    screen()->removeAds();
    EXPECT_EQ(screen()->showads(), 0);
    EXPECT_EQ(screen()->tabbar()->geometry(), low);
    // Ads are still allowed by the list, so the next check brings the banner back.
    ASSERT_NE(bannerInPlace(), nullptr);
    EXPECT_EQ(screen()->tabbar()->geometry(), low.translated(0, -50));
}
