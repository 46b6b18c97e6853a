/*
 * Keeps the promotion list in a fixed array under a mutex, beside an atomic flags word and a count
 * of running downloads. Launch fills the array from the built-ins minus the excluded identifiers,
 * lets a usable cached gift.json replace them, then queues loadfromnet. That job parses the
 * fetched document through loadjson_pver and has loadar replace the list only once each icon is
 * present. Readers copy the list out through ggitem.
 */
#include "screens/side/PromoList.h"

#include "editor/AppDelegate.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/PreferredLanguages.h"
#include "platform/net/HttpGet.h"
#include "platform/ui/Device.h"
#include "screens/side/PromoBuiltins.h"
#include "screens/side/PromoEntries.h"
#include "screens/side/PromoIcon.h"
#include "screens/side/PromoStorage.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#ifndef REELHUE_PROMO_URL_DEFAULT
// An empty default means no server, and so no download, unless REELHUE_PROMO_URL is set.
#define REELHUE_PROMO_URL_DEFAULT ""
#endif

namespace {

constexpr int kFirstFlags = 8; // bit 3: ads allowed until a document says otherwise
constexpr int kAdsBit = 3;
// A list that acceptable passes stays within the kMaxItems slots that replaceLive copies into.
constexpr int kMaxAccepted = 119;
// A second app of the maker that the list never promotes.
constexpr char kSecondExcludedId[] = "1490000002";
constexpr char kCacheName[] = "gift.json";

// Trivially destructible, so a download still running while the process ends finds it intact.
struct LiveList {
    GGITEM items[PromoList::kMaxItems];
    int count = 0;
};

LiveList g_live;
std::mutex g_listMutex;
std::atomic<int> g_flags{kFirstFlags};
std::atomic<int> g_downloads{0};

// An empty list is refused so a document cannot blank the list; a list longer than kMaxAccepted is
// refused whole.
bool acceptable(const std::vector<GGITEM> &entries)
{
    return !entries.empty() && entries.size() <= std::size_t(kMaxAccepted);
}

// Callers keep entries within kMaxItems: the built-ins are five and other lists pass acceptable
// first. On an empty list the copy is skipped and the count becomes 0.
void replaceLive(const std::vector<GGITEM> &entries)
{
    std::lock_guard lock(g_listMutex);
    if (!entries.empty())
        std::memcpy(g_live.items, entries.data(), entries.size() * sizeof(GGITEM));
    g_live.count = int(entries.size());
}

} // namespace

QString PromoList::serverFolder()
{
    const QString folder = qEnvironmentVariable("REELHUE_PROMO_URL");
    return folder.isEmpty() ? QStringLiteral(REELHUE_PROMO_URL_DEFAULT) : folder;
}

QStringList PromoList::excludedIds()
{
    return {AppDelegate::kAppStoreId, QString::fromLatin1(kSecondExcludedId)};
}

void PromoList::initgift()
{
    loaddefault();
    // Read here, on the main thread, for the job: the defaults and the device are not for
    // other threads.
    const QString folder = serverFolder();
    const QString name = jsname();
    const bool pad = ui::Device::current().pad;
    // Raised before the job is queued, so isDownloading is true from initgift's return until the
    // job ends, whichever way loadfromnet returns.
    ++g_downloads;
    core::globalQueue().async([folder, name, pad] {
        loadfromnet(folder, name, pad);
        --g_downloads;
    });
}

void PromoList::loaddefault()
{
    const QStringList excluded = excludedIds();
    std::vector<GGITEM> entries;
    for (const GGITEM &item : promoBuiltinItems()) {
        if (!excluded.contains(ggitemField(item.aid)))
            entries.push_back(item);
    }
    replaceLive(entries);
    // Runs after the built-ins are in place, so a usable cache replaces them and an unusable one
    // leaves them.
    loaddefjson();
}

void PromoList::loaddefjson()
{
    int version = 0;
    // Unlike loadfromnet, this path checks no version and fetches no icons, but parsing still sets
    // the flags word from the cache.
    const std::optional<QJsonArray> poplist = loadjson_pver(
        promoReadFile(promoDocumentsPath(QString::fromLatin1(kCacheName)), kMaxDocumentBytes),
        version);
    if (!poplist || poplist->isEmpty())
        return;
    const std::optional<std::vector<GGITEM>> entries = promoEntries(*poplist, excludedIds());
    if (entries && acceptable(*entries))
        replaceLive(*entries);
}

void PromoList::loadfromnet(const QString &folder, const QString &documentName, bool pad)
{
    if (folder.isEmpty())
        return;
    const net::Response response = net::httpGet(QUrl(folder + documentName), kMaxDocumentBytes);
    if (!response.ok())
        return;
    int version = 0;
    const std::optional<QJsonArray> poplist = loadjson_pver(response.body, version);
    // A missing or zero verbegin reads as 0 and is refused, though loadjson_pver has already taken
    // the flags word.
    if (!poplist || version < 1 || poplist->isEmpty())
        return;
    // Written only after loadar replaced the list; a failed write leaves the new list live and the
    // earlier cache file in place.
    if (loadar(*poplist, pad) == 0)
        promoWriteWhole(promoDocumentsPath(QString::fromLatin1(kCacheName)), response.body);
}

std::optional<QJsonArray> PromoList::loadjson_pver(
    const std::optional<QByteArray> &bytes, int &version)
{
    if (!bytes)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    const QJsonValue verend = top.value(QStringLiteral("verend"));
    if (!verend.isString() || verend.toString() != QLatin1String("goend"))
        return std::nullopt;
    // Taken before the list is looked at: a document with an unusable list still decides ads.
    g_flags = promoInteger(top.value(AppDelegate::kAppStoreId));
    const int documentVersion = promoInteger(top.value(QStringLiteral("verbegin")));
    const QJsonValue poplist = top.value(QStringLiteral("poplist"));
    if (!poplist.isArray())
        return std::nullopt;
    version = documentVersion;
    return poplist.toArray();
}

int PromoList::loadar(const QJsonArray &poplist, bool pad)
{
    const std::optional<std::vector<GGITEM>> entries = promoEntries(poplist, excludedIds());
    if (!entries || !acceptable(*entries))
        return -1;
    // Icons are fetched in list order, blocking, and the first failure stops the take; icons
    // already downloaded stay in Documents.
    for (const GGITEM &item : *entries) {
        if (promoLoadIcon(item.icon) == -1)
            return -1;
    }
    const QString backdrop = ggitemField(entries->front().icon)
        + (pad ? QStringLiteral("_backpad") : QStringLiteral("_back"));
    // The screen falls back to a built-in backdrop, so its absence changes nothing.
    promoLoadIcon(backdrop.toUtf8().constData(), kPromoBackdropLargestSide);
    // Replaced last, so no list is published before each of its icons is present.
    replaceLive(*entries);
    return 0;
}

int PromoList::ggitem(GGITEM *items)
{
    std::lock_guard lock(g_listMutex);
    // The caller's array must hold kMaxItems; the mutex keeps a concurrent replaceLive from
    // tearing the copy.
    std::memcpy(items, g_live.items, std::size_t(g_live.count) * sizeof(GGITEM));
    return g_live.count;
}

int PromoList::isshowads()
{
    // Flags 8 or 12 give 1; 4 or 7 give 0.
    return (g_flags.load() >> kAdsBit) & 1;
}

std::optional<QString> PromoList::currentLanguage()
{
    const QStringList languages = core::preferredLanguages();
    if (languages.isEmpty())
        return std::nullopt;
    return languages.first();
}

int PromoList::isch()
{
    const std::optional<QString> language = currentLanguage();
    // Compares the first seven UTF-8 bytes of the first preferred language, case-sensitively:
    // "zh-Hans-CN" gives 1, "zh-Hant" gives 2, and "zh-CN" gives 0 because it is not longer than
    // six characters.
    if (!language || language->size() <= 6)
        return 0;
    const QByteArray script = language->toUtf8().left(7);
    if (script == "zh-Hans")
        return 1;
    if (script == "zh-Hant")
        return 2;
    return 0;
}

QString PromoList::jsname()
{
    switch (isch()) {
    case 1:
        return QStringLiteral("popvideo_zh.js");
    case 2:
        return QStringLiteral("popvideo_tw.js");
    default:
        return QStringLiteral("popvideo.js");
    }
}

bool PromoList::isDownloading()
{
    return g_downloads.load() > 0;
}

void PromoList::resetForLaunch()
{
    replaceLive({});
    g_flags = kFirstFlags;
}
