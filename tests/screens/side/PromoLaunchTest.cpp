/*
 * Runs PromoList's launch end to end against a loopback HTTP server. The launch reads the cached
 * gift.json, downloads the document for the preferred language, and fetches icons and backdrops
 * into Documents. Each test then checks the live list, the ads flag and what the cache holds. The
 * fixture points the promo URL environment variable at the server, empties Documents, resets the
 * list and makes English the preferred language. Tests that loop over cases reset Documents and
 * the list themselves before each launch.
 */
#include "PromoFixtures.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Device.h"
#include "screens/side/PromoList.h"
#include "tests/LoopbackServer.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace promofixtures;

namespace {

const QString kCache = QStringLiteral("gift.json");

// A launch as the app makes it, against a server on 127.0.0.1 that has nothing to give unless
// a test serves it.
class PromoLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // A member, so the variable stays set for the whole test.
        promoUrl.emplace("REELHUE_PROMO_URL", server.baseUrl());
        clearDocuments();
        PromoList::resetForLaunch();
        // A language list that starts with "en" selects the plain popvideo.js document.
        core::UserDefaults::standard().setStringList(
            QStringLiteral("AppleLanguages"), {QStringLiteral("en")});
    }
    void TearDown() override
    {
        core::UserDefaults::standard().removeKey(QStringLiteral("AppleLanguages"));
    }

    // Starts the list as the app does, and waits until the download ended.
    static void launch()
    {
        // initgift starts the work, and isDownloading turns false once it ends, whether it
        // succeeded or not; the wait allows up to 120 s.
        PromoList::initgift();
        ASSERT_TRUE(
            testsupport::runEventsUntil([] { return !PromoList::isDownloading(); }, 120000));
    }

    LoopbackServer server;
    std::optional<ScopedEnvironment> promoUrl;
};

} // namespace

TEST(PromoLaunch, WithoutANetworkTheBuiltInsShowAndAdsAreAllowed)
{
    // Starting a server and letting it go gives a port with nothing listening on it.
    int closedPort = 0;
    {
        LoopbackServer gone;
        ASSERT_TRUE(gone.start());
        closedPort = gone.port();
    }
    // The launch is tried once against that dead port and once with an empty URL.
    for (const QString &url : {QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), QString()}) {
        ScopedEnvironment promoUrl("REELHUE_PROMO_URL", url);
        clearDocuments();
        PromoList::resetForLaunch();
        PromoList::initgift();
        ASSERT_TRUE(testsupport::runEventsUntil([] { return !PromoList::isDownloading(); }, 60000));
        EXPECT_EQ(liveNames(), builtinNames()) << url.toStdString();
        EXPECT_EQ(liveNames().value(0), QStringLiteral("Loopcast"));
        EXPECT_EQ(PromoList::isshowads(), 1);
        // A launch that downloads nothing writes no cache.
        EXPECT_FALSE(readDocuments(kCache).has_value());
    }
}

TEST_F(PromoLaunchTest, DocumentsFromTheCacheAndTheServer)
{
    const QString n60(60, QLatin1Char('n'));
    const QString d120(120, QLatin1Char('d'));
    // A 60-character name with a 120-character description stays; a 61-character name or a
    // 121-character description drops its entry.
    const QJsonArray limits{entry(n60, "1", "promo_loopcast", d120),
        entry(QString(61, QLatin1Char('x')), "2"),
        entry("d121", "3", "promo_loopcast", d120 + "d")};
    QJsonObject favB = entry("b", "11");
    favB.insert("isfav", 1);
    QJsonObject favD = entry("d", "13");
    favD.insert("isfav", "1");
    const QJsonArray favourites{entry("a"), favB, entry("c", "12"), favD};
    QJsonObject numeric = entry("bad");
    numeric.insert("aid", 7);
    const QJsonArray wrongType{entry("fine"), numeric};
    // Replacing the goend marker gets the whole document ignored, flags included.
    QByteArray notGoend = document(1, {entry("x")}, 0);
    notGoend.replace("goend", "stop!");
    QByteArray oversizedCache = document(1, {entry("cached")}, 0);
    // A megabyte of spaces after the opening brace keeps the cache valid JSON but over the size
    // limit.
    oversizedCache.insert(1, QByteArray(1024 * 1024, ' '));
    const QByteArray cachedAB = document(1, {entry("A"), entry("B", "21")}, 8);

    struct Case {
        const char *label;
        std::optional<QByteArray> cache;
        std::optional<QByteArray> served;
        int status;
        QStringList names;
        int ads;
        // What "gift.json" holds afterwards: the served document, the cached one, or nothing.
        enum class Cache { Served, Unchanged, None } cacheAfter;
    };
    // In these cases a flags word of 8 goes with ads allowed, and 0 or a missing member with ads
    // off. When no document is applied, ads stay allowed. A served document's flags apply even
    // when its list is refused, as with 120 entries or an empty list.
    const std::vector<Case> cases = {
        {"a cached document of version 0 is used at launch",
            document(0, {entry("A"), entry("B")}, 0), std::nullopt, 404, {"A", "B"}, 0,
            Case::Cache::Unchanged},
        {"a downloaded version 0 sets only the flags", std::nullopt, document(0, {entry("X")}, 0),
            200, builtinNames(), 0, Case::Cache::None},
        {"no member for the store identifier turns ads off", std::nullopt,
            document(1, {entry("X")}, std::nullopt), 200, {"X"}, 0, Case::Cache::Served},
        {"the later of two favourites leads", std::nullopt, document(1, favourites), 200,
            {"d", "a", "b", "c"}, 1, Case::Cache::Served},
        {"60 and 120 characters stay, 61 and 121 go", std::nullopt, document(1, limits), 200, {n60},
            1, Case::Cache::Served},
        {"119 entries are taken", std::nullopt, document(1, entries(119)), 200,
            [] {
                // The names entries(119) produces, app0 to app118. 119 entries are taken, while
                // 120 fall back to the built-ins.
                QStringList names;
                for (int i = 0; i < 119; ++i)
                    names.append(QStringLiteral("app%1").arg(i));
                return names;
            }(),
            1, Case::Cache::Served},
        {"120 entries are not", std::nullopt, document(1, entries(120), 0), 200, builtinNames(), 0,
            Case::Cache::None},
        {"an empty list is not", cachedAB, document(1, {}, 0), 200, {"A", "B"}, 0,
            Case::Cache::Unchanged},
        {"a server error changes nothing", cachedAB, document(1, {entry("X")}, 0), 500, {"A", "B"},
            1, Case::Cache::Unchanged},
        {"a document without goend is ignored whole", std::nullopt, notGoend, 200, builtinNames(),
            1, Case::Cache::None},
        {"a text of the wrong type drops the list but not the flags", std::nullopt,
            document(1, wrongType, 0), 200, builtinNames(), 0, Case::Cache::None},
        {"a cached document over 1 MiB is ignored", oversizedCache, std::nullopt, 404,
            builtinNames(), 1, Case::Cache::Unchanged},
        {"a cached document that is not JSON is ignored", QByteArray("{\"verend\": \"goend\", [["),
            std::nullopt, 404, builtinNames(), 1, Case::Cache::Unchanged},
        {"5 MiB of garbage is refused", cachedAB, QByteArray(5 * 1024 * 1024, '\x9c'), 200,
            {"A", "B"}, 1, Case::Cache::Unchanged},
    };
    // With nothing served the path is forgotten, so the status column matters only when a document
    // is served.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        clearDocuments();
        PromoList::resetForLaunch();
        if (c.cache)
            writeDocuments(kCache, *c.cache);
        if (c.served)
            server.serve("/popvideo.js", *c.served, c.status);
        else
            server.forget("/popvideo.js");
        launch();
        EXPECT_EQ(liveNames(), c.names);
        EXPECT_EQ(PromoList::isshowads(), c.ads);
        // Served means the download replaced gift.json, Unchanged that the file still holds what
        // the case wrote, and None that no file exists.
        switch (c.cacheAfter) {
        case Case::Cache::Served:
            EXPECT_EQ(readDocuments(kCache), c.served);
            break;
        case Case::Cache::Unchanged:
            EXPECT_EQ(readDocuments(kCache), c.cache);
            break;
        case Case::Cache::None:
            EXPECT_FALSE(readDocuments(kCache).has_value());
            break;
        }
    }
}

TEST_F(PromoLaunchTest, AMissingIconKeepsTheOldListAndTheOldCache)
{
    const QByteArray cached = document(1, {entry("A"), entry("B", "21")});
    writeDocuments(kCache, cached);
    // D's icon is neither among the resources nor served, so fetching it fails; E comes after it.
    server.serve("/popvideo.js",
        document(1, {entry("C", "31"), entry("D", "32", "nowhere"), entry("E", "33", "later")}));
    launch();
    // The old cached list stays live and the cache file is not replaced.
    EXPECT_EQ(liveNames(), QStringList({"A", "B"}));
    EXPECT_EQ(readDocuments(kCache), cached);
    // The first missing icon ends the look-up: the ones after it are not asked for.
    EXPECT_EQ(server.requestCount("/nowhere@2x.jpg"), 1);
    EXPECT_EQ(server.requestCount("/later@2x.jpg"), 0);
}

TEST_F(PromoLaunchTest, IconsAndTheBackdropAreDownloadedIntoDocuments)
{
    const QByteArray icon = jpeg(Qt::red);
    const QByteArray backdrop = jpeg(Qt::blue);
    server.serve("/fresh one@2x.jpg", icon);
    server.serve("/fresh one_back@2x.jpg", backdrop);
    QJsonObject favourite = entry("new", "41", "fresh one");
    favourite.insert("isfav", 1);
    server.serve("/popvideo.js", document(1, {entry("builtin icon"), favourite}));
    launch();
    // The favourite leads, ahead of the entry that uses a built-in icon.
    EXPECT_EQ(liveNames(), QStringList({"new", "builtin icon"}));
    EXPECT_EQ(readDocuments("fresh one@2x.jpg"), icon);
    EXPECT_EQ(readDocuments("fresh one_back@2x.jpg"), backdrop);
    // Icons among the resources are not fetched.
    EXPECT_EQ(server.requestCount("/promo_loopcast@2x.jpg"), 0);

    // A second launch finds the icon in Documents; a pad asks for its own backdrop.
    const ui::Device phone = ui::Device::current();
    // The second launch runs as the pad device; the phone is put back before the request counts
    // are checked.
    ui::Device::setCurrent(*ui::Device::named(QStringLiteral("pad")));
    launch();
    ui::Device::setCurrent(phone);
    // Still one request, so the icon saved by the first launch is reused.
    EXPECT_EQ(server.requestCount("/fresh one@2x.jpg"), 1);
    EXPECT_EQ(server.requestCount("/fresh one_backpad@2x.jpg"), 1);
    EXPECT_EQ(liveNames(), QStringList({"new", "builtin icon"}));
}

TEST_F(PromoLaunchTest, AnIconThatIsNotAPictureOrTooLargeIsNotKept)
{
    // PNG bytes are served under a .jpg name, so whether an icon is kept depends on its bytes
    // decoding, not on its name.
    const auto png = [](QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "png");
        return bytes;
    };
    // 1024 pixels on both sides is the largest kept; 1025 on either side is refused, and so is a
    // text body.
    const struct {
        const char *name;
        QByteArray icon;
        bool kept;
    } cases[] = {
        {"broken", "<html>Server busy</html>", false},
        {"largest", png(QSize(1024, 1024)), true},
        {"too wide", png(QSize(1025, 4)), false},
        {"too tall", png(QSize(4, 1025)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearDocuments();
        PromoList::resetForLaunch();
        server.serve(QStringLiteral("/%1@2x.jpg").arg(c.name), c.icon);
        server.serve("/popvideo.js", document(1, {entry("X", "51", c.name)}));
        launch();
        EXPECT_EQ(liveNames(), c.kept ? QStringList({"X"}) : builtinNames());
        EXPECT_EQ(readDocuments(QStringLiteral("%1@2x.jpg").arg(c.name)).has_value(), c.kept);
        // gift.json is written only when the new list is kept.
        EXPECT_EQ(readDocuments(kCache).has_value(), c.kept);
    }
}

TEST_F(PromoLaunchTest, ADocumentCannotWriteOutsideDocuments)
{
    // The escaped paths are served too, so any request for them would succeed and leave a file
    // behind.
    server.serve("/popvideo.js",
        document(1, {entry("evil", "61", "../../evil"), entry("good", "62", "safe")}));
    server.serve("/safe@2x.jpg", jpeg(Qt::green));
    for (const QString &path :
        {QStringLiteral("/../../evil@2x.jpg"), QStringLiteral("/evil@2x.jpg")})
        server.serve(path, jpeg(Qt::black));
    launch();
    EXPECT_EQ(liveNames(), QStringList({"good"}));
    const QDir documents(documentsPath(QString()));
    for (const QString &nearby : {documents.filePath("../evil@2x.jpg"),
             documents.filePath("../../evil@2x.jpg"), documents.filePath("evil@2x.jpg")})
        EXPECT_FALSE(QFileInfo::exists(nearby)) << nearby.toStdString();
    // No request at all names the dropped icon.
    for (const QString &request : server.requests())
        EXPECT_FALSE(request.contains("evil")) << request.toStdString();
}

TEST_F(PromoLaunchTest, TheLanguageChoosesTheDocument)
{
    struct Case {
        const char *language;
        int isch;
        const char *path;
    };
    // The first preferred language decides. zh-Hant variants give 2 and the _tw document, and
    // zh-Hans gives 1 and _zh. zh-HK and zh-TW, which name no script, fall to 0 and the plain
    // document, as English does.
    const Case cases[] = {
        {"zh-Hant-TW", 2, "/popvideo_tw.js"},
        {"zh-Hans-CN", 1, "/popvideo_zh.js"},
        {"zh-Hant", 2, "/popvideo_tw.js"},
        {"zh-HK", 0, "/popvideo.js"},
        {"zh-TW", 0, "/popvideo.js"},
        {"en", 0, "/popvideo.js"},
        {"en-GB-oxendict", 0, "/popvideo.js"},
    };
    for (const Case &c : cases) {
        core::UserDefaults::standard().setStringList(
            QStringLiteral("AppleLanguages"), {QString::fromLatin1(c.language), "en"});
        EXPECT_EQ(PromoList::isch(), c.isch) << c.language;
        // Documents are not cleared between these launches, so each count is compared with the
        // count just before that launch.
        const int before = server.requestCount(QString::fromLatin1(c.path));
        launch();
        EXPECT_EQ(server.requestCount(QString::fromLatin1(c.path)), before + 1) << c.language;
    }
}
