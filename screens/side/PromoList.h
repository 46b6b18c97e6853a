#pragma once

#include "screens/side/GGITEM.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <optional>

// The process-wide list of the maker's other apps that the cross-promotion screen shows, and
// the remote flags word whose bit 3 allows banner ads. Launch fills the list from the built-in
// entries and the copy cached in Documents as "gift.json", then downloads a fresh document from
// the promotion server on a background queue. Class-level only.
//
// Threads: initgift, loaddefault, loaddefjson and the language queries run on the main thread;
// the download runs on the global queue and replaces the list under the list mutex; ggitem
// copies it out under the same mutex from any thread; isshowads may be read anywhere.
class PromoList {
public:
    static constexpr int kMaxItems = 128;
    // The largest document read from the cache or the server.
    static constexpr qint64 kMaxDocumentBytes = 1024 * 1024;

    PromoList() = delete;

    // At launch, once: the built-in entries, then the cached document, then the download queued.
    static void initgift();
    // The built-in entries, then loaddefjson.
    static void loaddefault();
    // The cached "gift.json", when it parses and its list is usable.
    static void loaddefjson();
    // The job initgift queues: downloads `documentName` from `folder`, blocking, and takes it
    // when its list and every icon are good (`pad` picks the featured backdrop's variant).
    static void loadfromnet(const QString &folder, const QString &documentName, bool pad);

    // Parses a document. Nothing when `bytes` is absent or not a JSON object, or "verend" is not
    // "goend". Otherwise the flags word is taken from the member named by the product's store
    // identifier (0 when missing), and when "poplist" is an array it comes back with "verbegin"
    // stored in `version` (left alone otherwise).
    static std::optional<QJsonArray> loadjson_pver(
        const std::optional<QByteArray> &bytes, int &version);
    // Takes a downloaded "poplist": 0 when its entries passed, every icon is present and the live
    // list was replaced; -1 when nothing changed. `pad` picks the featured backdrop's variant.
    static int loadar(const QJsonArray &poplist, bool pad);

    // Copies the live list into `items` (room for kMaxItems) and returns the count.
    static int ggitem(GGITEM *items);
    // 1 when banner ads are allowed (bit 3 of the flags word), else 0.
    static int isshowads();

    static std::optional<QString> currentLanguage();
    // 1 for Simplified Chinese, 2 for Traditional Chinese, else 0.
    static int isch();
    // The document's file name for the user's language.
    static QString jsname();

    // The folder URL the document and icons are fetched from: REELHUE_PROMO_URL when set, else
    // the build's setting. Empty: there is no server and nothing is downloaded.
    static QString serverFolder();
    // Store identifiers never taken into the list: the product's own and one more.
    static QStringList excludedIds();
    // True while a download queued by initgift has not finished.
    static bool isDownloading();
    // Puts the list and the flags word back to their state before launch, for a new launch
    // within the same process (tests).
    static void resetForLaunch();
};
