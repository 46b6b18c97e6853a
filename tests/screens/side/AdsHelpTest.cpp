#include "screens/side/AdsHelp.h"
#include "PromoFixtures.h"
#include "platform/ui/BannerView.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/UrlOpener.h"
#include "screens/AdsProto.h"
#include "screens/side/PromoList.h"
#include "tests/LoopbackServer.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace promofixtures;

namespace {

class RecordingHost : public AdsProto {
public:
    void oncreateads(QWidget *banner) override { created.append(banner); }
    void onshowads(QWidget *banner) override { shown.append(banner); }

    QList<QWidget *> created;
    QList<QWidget *> shown;
};

// Sets the flags word as a parsed document does.
void parseFlags(int flags)
{
    int version = 0;
    PromoList::loadjson_pver(document(1, {}, flags), version);
}

class AdsHelpTest : public ::testing::Test {
protected:
    AdsHelpTest()
    {
        clearDocuments();
        PromoList::resetForLaunch();
        PromoList::loaddefault();
        host = new ui::ViewController;
        window.setRootViewController(host);
        window.makeKeyAndVisible();
        ads.setDelegate(&recorder);
    }

    ui::PhoneWindow window;
    ui::ViewController *host = nullptr;
    RecordingHost recorder;
    AdsHelp ads;
};

} // namespace

TEST_F(AdsHelpTest, WithAdsAllowedTheBannerIsMadeAtOnceBelowTheHost)
{
    ASSERT_EQ(PromoList::isshowads(), 1);
    ads.initAds_vc("unit-7", host);
    ASSERT_EQ(recorder.created.size(), 1);
    auto *banner = qobject_cast<ui::BannerView *>(recorder.created[0]);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(ads.v(), banner);
    EXPECT_EQ(ads.showTimer(), nullptr);
    EXPECT_EQ(banner->parentWidget(), host->view());
    EXPECT_EQ(banner->geometry(), QRect(0, 667, 320, 50));
    EXPECT_EQ(banner->adUnitID(), QStringLiteral("unit-7"));
    EXPECT_EQ(banner->rootViewController(), host);
    EXPECT_TRUE(recorder.shown.isEmpty());

    // Every ad is reported, with the banner, featured app first.
    banner->setRefreshInterval(20);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return recorder.shown.size() >= 3; }));
    EXPECT_EQ(recorder.shown, QList<QWidget *>(recorder.shown.size(), banner));
    EXPECT_EQ(recorder.created.size(), 1);
}

TEST_F(AdsHelpTest, ATapOnTheBannerOpensTheAppShown)
{
    QList<QUrl> opened;
    ui::UrlOpener::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    ads.initAds_vc("unit", host);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !recorder.shown.isEmpty(); }));
    // The host moves the banner into sight, as the main screen does.
    ads.v()->move(27, 567);
    ASSERT_TRUE(userinput::tap(ads.v()));
    ui::UrlOpener::setOpener({});
    EXPECT_EQ(ads.v()->currentAd().name, builtinNames().value(0));
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://apps.apple.com/app/id1490000101")}));
}

TEST_F(AdsHelpTest, AdsAllowedLaterShowAtTheNextCheckAndReturnAfterRemoval)
{
    parseFlags(0);
    ads.initAds_vc("unit", host);
    EXPECT_TRUE(recorder.created.isEmpty());
    ASSERT_NE(ads.showTimer(), nullptr);
    EXPECT_EQ(ads.showTimer()->interval(), 3000);
    EXPECT_TRUE(ads.showTimer()->isActive());

    parseFlags(8);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return recorder.created.size() == 1; }, 10000));
    // The check goes on while the banner is up, and does nothing.
    EXPECT_TRUE(ads.showTimer()->isActive());
    // The host takes the banner away: the next check makes a new one.
    delete recorder.created[0];
    EXPECT_EQ(ads.v(), nullptr);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return recorder.created.size() == 2; }, 10000));
    EXPECT_EQ(ads.v(), recorder.created[1]);

    ads.endAds();
    EXPECT_EQ(ads.showTimer(), nullptr);
}

TEST_F(AdsHelpTest, ADownloadThatAllowsAdsBringsTheBannerAtTheNextCheck)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    ScopedEnvironment promoUrl("REELHUE_PROMO_URL", server.baseUrl());
    writeDocuments("gift.json", document(1, {entry("cached")}, 0));
    server.serve("/popvideo.js", document(1, {entry("served")}, 8));
    PromoList::resetForLaunch();
    PromoList::initgift();
    EXPECT_EQ(PromoList::isshowads(), 0);
    ads.initAds_vc("unit", host);
    EXPECT_TRUE(recorder.created.isEmpty());
    ASSERT_TRUE(testsupport::runEventsUntil([] { return !PromoList::isDownloading(); }, 60000));
    EXPECT_EQ(PromoList::isshowads(), 1);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !recorder.shown.isEmpty(); }, 10000));
    EXPECT_EQ(recorder.created.size(), 1);
    EXPECT_EQ(ads.v()->currentAd().name, QStringLiteral("served"));
}

TEST_F(AdsHelpTest, AnAdThatCannotBeShownIsOnlyLogged)
{
    PromoList::resetForLaunch(); // an empty list: no house ad to show
    testing::internal::CaptureStderr();
    ads.initAds_vc("unit", host);
    ASSERT_EQ(recorder.created.size(), 1);
    // Queued after the banner's first try, so it runs once that try is over.
    bool tried = false;
    QTimer::singleShot(0, [&tried] { tried = true; });
    ASSERT_TRUE(testsupport::runEventsUntil([&tried] { return tried; }));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("house ads:didFailToReceiveAdWithError:there are no house ads to show"),
        std::string::npos)
        << log;
    EXPECT_TRUE(recorder.shown.isEmpty());
}
