#pragma once

#include <QString>
#include <QUrl>

namespace ui {

// An app's page in the app store, by the app's store identifier (its decimal digits).
// Main thread.
class StorePage {
public:
    // The page's web address; an invalid URL when the identifier is not a run of digits, so
    // an identifier from a downloaded document can never lead elsewhere.
    static QUrl url(const QString &storeId);

    // Hands the page to the URL opener; false when the identifier is refused or nothing opened it.
    static bool open(const QString &storeId);
};

} // namespace ui
