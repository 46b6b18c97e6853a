#include "screens/side/AdsHelp.h"
#include "PromoFixtures.h"
#include "editor/AdsProto.h"
#include "platform/ui/BannerView.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/UrlOpener.h"
#include "screens/side/PromoList.h"
#include "tests/LoopbackServer.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

using namespace promofixtures;

namespace {

class RecordingHost : public AdsProto {
public:
    void oncreateads(QWidget *banner) override { created.append(banner); }
    void onshowads(QWidget *banner) override
    {
        shown.append(banner);
        // Noted as it is shown: a banner refreshing every few milliseconds may show the next
        // before the test gets to look.
        if (const auto *view = dynamic_cast<const ui::BannerView *>(banner))
            ads.append(view->currentAd());
    }

    QList<QWidget *> created;
    QList<QWidget *> shown;
    QList<ui::HouseAd> ads;
};

// Sets the flags word as a parsed document does.
void parseFlags(int flags)
{
    int version = 0;
    PromoList::loadjson_pver(document(1, {}, flags), version);
}

// A picture of one colour in a file format.
QByteArray picture(QSize size, const QColor &colour, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The cached document lists one app for each icon, whose pictures are in Documents; the list is
// taken as at a launch without a network.
void launchOfflineWithIcons(const QMap<QString, QByteArray> &icons)
{
    QJsonArray apps;
    for (auto icon = icons.begin(); icon != icons.end(); ++icon) {
        writeDocuments(icon.key() + "@2x.jpg", icon.value());
        apps.append(entry(icon.key(), QString::number(4000 + apps.size()), icon.key()));
    }
    writeDocuments("gift.json", document(1, apps));
    PromoList::resetForLaunch();
    PromoList::loaddefault();
}

// The most memory the process has held since the last call, in MB; the first call starts the
// count.
double peakMegabytesSinceLastCall()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    return peak;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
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
    // Held back until the cached document's flags are seen to hold: on a busy machine the
    // download can otherwise end before the test looks.
    server.holdBack("/popvideo.js", document(1, {entry("served")}, 8));
    PromoList::resetForLaunch();
    PromoList::initgift();
    // A busy machine stops the test here for a while, as long as a download takes.
    QThread::msleep(100);
    EXPECT_EQ(PromoList::isshowads(), 0);
    ads.initAds_vc("unit", host);
    EXPECT_TRUE(recorder.created.isEmpty());
    EXPECT_TRUE(server.release());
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

// Icons far larger than a screen draws, small as files (one colour), are refused from their
// headers like broken ones: the banner shows their apps without decoding them, at start or at
// any refresh.
TEST_F(AdsHelpTest, IconsTooLargeToDrawAreNeverDecoded)
{
    const QByteArray huge = picture(QSize(5700, 5700), QColor(200, 30, 30), "png");
    ASSERT_LT(huge.size(), 200 * 1024);
    launchOfflineWithIcons({{"huge0", huge}, {"huge1", huge}, {"huge2", huge}});
    ASSERT_EQ(liveNames(), QStringList({"huge0", "huge1", "huge2"}));

    peakMegabytesSinceLastCall();
    const double before = residentMegabytes();
    ads.initAds_vc("unit", host);
    ASSERT_NE(ads.v(), nullptr);
    ads.v()->setRefreshInterval(20);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return recorder.ads.size() >= 6; }, 20000));
    QStringList shown;
    for (const ui::HouseAd &ad : recorder.ads) {
        shown.append(ad.name);
        EXPECT_TRUE(ad.icon.isNull());
    }
    EXPECT_EQ(shown.mid(0, 3), QStringList({"huge0", "huge1", "huge2"}));
    // One such picture decoded would take 124 MB.
    EXPECT_LT(peakMegabytesSinceLastCall() - before, 60);
}

// Icons are decoded once, off the main thread, and kept at the size the banner draws them:
// later refreshes show the same pictures without reading the files again.
TEST_F(AdsHelpTest, IconsAreDecodedOnceAtTheSizeTheBannerDrawsThem)
{
    const std::map<QString, QColor> colours
        = {{"red", Qt::red}, {"green", Qt::green}, {"blue", Qt::blue}};
    QMap<QString, QByteArray> icons;
    for (const auto &[name, colour] : colours)
        icons.insert(name, picture(QSize(1024, 1024), colour, "jpeg"));
    launchOfflineWithIcons(icons);

    ads.initAds_vc("unit", host);
    ASSERT_NE(ads.v(), nullptr);
    ads.v()->setRefreshInterval(20);
    QSet<QString> shown;
    qsizetype seen = 0;
    const auto showUntil = [&](int count) {
        return testsupport::runEventsUntil(
            [&] {
                for (; seen < recorder.ads.size(); ++seen) {
                    const ui::HouseAd &ad = recorder.ads[seen];
                    shown.insert(ad.name);
                    // The banner draws an icon 40 points a side, at scale 2.
                    EXPECT_EQ(ad.icon.size(), QSize(80, 80)) << ad.name.toStdString();
                    if (!ad.icon.isNull()) {
                        const QColor centre = ad.icon.pixelColor(40, 40);
                        const QColor colour = colours.at(ad.name);
                        EXPECT_LT(std::abs(centre.red() - colour.red())
                                + std::abs(centre.green() - colour.green())
                                + std::abs(centre.blue() - colour.blue()),
                            30)
                            << ad.name.toStdString() << " shows " << centre.name().toStdString();
                    }
                }
                return seen >= count;
            },
            20000);
    };
    ASSERT_TRUE(showUntil(3));
    EXPECT_EQ(shown.size(), 3);

    // Changed files are not looked at again: nothing is decoded at a refresh.
    for (const auto &[name, colour] : colours)
        writeDocuments(name + "@2x.jpg", picture(QSize(1024, 1024), Qt::black, "jpeg"));
    ASSERT_TRUE(showUntil(9));
}
