/*
 * Builds the store page address only from an identifier made wholly of ASCII digits (other Unicode
 * digits are refused), then hands it to UrlOpener.
 */
#include "platform/ui/StorePage.h"

#include "platform/ui/UrlOpener.h"

namespace ui {

namespace {

bool isDigits(const QString &text)
{
    // Empty text is refused, so a bare prefix is never built.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QUrl StorePage::url(const QString &storeId)
{
    if (!isDigits(storeId))
        return {};
    return QUrl(QStringLiteral("https://apps.apple.com/app/id") + storeId);
}

bool StorePage::open(const QString &storeId)
{
    const QUrl page = url(storeId);
    return page.isValid() && UrlOpener::openURL(page);
}

} // namespace ui
