/*
 * Tests BannerView. It takes a 320 × 50 frame at the given origin and refreshes every 30000 unless
 * told otherwise. On each refresh it shows the source's next ad, wrapping round, and reports it to
 * the delegate. It reports the same failure while the source is empty and picks up ads once they
 * exist. A tap on a shown ad opens its store page through UrlOpener, with the delegate told of
 * present and dismiss.
 */
#include "platform/ui/BannerView.h"
#include "platform/ui/BannerViewDelegate.h"
#include "platform/ui/UrlOpener.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Records every delegate call in the order it arrives.
class RecordingDelegate : public BannerViewDelegate {
public:
    void adViewDidReceiveAd(BannerView *view) override { events << "ad:" + view->currentAd().name; }
    void adView_didFailToReceiveAdWithError(BannerView *, const QString &error) override
    {
        events << "fail:" + error;
    }
    void adViewWillPresentScreen(BannerView *) override { events << "present"; }
    void adViewWillDismissScreen(BannerView *) override { events << "dismiss"; }

    QStringList events;
};

// Builds a house ad from a name, an id and a plain icon.
HouseAd ad(const QString &name, const QString &id)
{
    QImage icon(40, 40, QImage::Format_RGB32);
    icon.fill(Qt::magenta);
    return {name, id, icon};
}

} // namespace

TEST(BannerView, EveryAdShownIsReportedInTurn)
{
    QWidget host;
    host.resize(375, 667);
    auto *banner = new BannerView(QPoint(0, 667), &host);
    EXPECT_EQ(banner->geometry(), QRect(0, 667, 320, 50));
    EXPECT_EQ(banner->refreshInterval(), 30000);
    RecordingDelegate delegate;
    banner->setDelegate(&delegate);
    banner->setAdSource([] { return QList<HouseAd>{ad("One", "1"), ad("Two", "2")}; });
    // A short interval lets several refreshes happen within the wait.
    banner->setRefreshInterval(20);
    banner->loadRequest(AdRequest{{AdRequest::kSimulatorId}});
    // Nothing arrives before the caller is done setting up.
    EXPECT_TRUE(delegate.events.isEmpty());
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return delegate.events.size() >= 4; }));
    // After the last ad the cycle starts again from the first.
    EXPECT_EQ(delegate.events.mid(0, 4), QStringList({"ad:One", "ad:Two", "ad:One", "ad:Two"}));
}

TEST(BannerView, AnEmptySourceFailsUntilAdsExist)
{
    QWidget host;
    auto *banner = new BannerView(QPoint(0, 0), &host);
    RecordingDelegate delegate;
    banner->setDelegate(&delegate);
    QList<HouseAd> ads;
    // The source captures `ads` by reference, so a later change is seen on the next refresh.
    banner->setAdSource([&ads] { return ads; });
    banner->setRefreshInterval(20);
    banner->loadRequest({});
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return delegate.events.size() >= 2; }));
    EXPECT_EQ(delegate.events.value(0), QStringLiteral("fail:there are no house ads to show"));
    // Each refresh with an empty source repeats the same failure.
    EXPECT_EQ(delegate.events.value(1), delegate.events.value(0));
    EXPECT_TRUE(banner->currentAd().name.isEmpty());
    ads = {ad("Late", "9")};
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return delegate.events.contains("ad:Late"); }));
}

TEST(BannerView, ATapOpensTheShownAppsStorePage)
{
    QList<QUrl> opened;
    // The stub records each URL and answers that it was opened.
    UrlOpener::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QWidget window;
    window.resize(375, 667);
    auto *banner = new BannerView(QPoint(27, 617), &window);
    RecordingDelegate delegate;
    banner->setDelegate(&delegate);
    banner->setAdSource([] { return QList<HouseAd>{ad("Shown", "1490000105")}; });
    window.show();
    // Before an ad arrived a tap leads nowhere.
    ASSERT_TRUE(userinput::tap(banner));
    EXPECT_TRUE(opened.isEmpty());
    banner->loadRequest({});
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !delegate.events.isEmpty(); }));
    ASSERT_TRUE(userinput::tap(banner, QPoint(280, 25)));
    UrlOpener::setOpener({});
    // The store page URL ends with the shown ad's id.
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://apps.apple.com/app/id1490000105")}));
    // Opening the page is reported as present followed by dismiss, after the ad itself.
    EXPECT_EQ(delegate.events, QStringList({"ad:Shown", "present", "dismiss"}));
}
