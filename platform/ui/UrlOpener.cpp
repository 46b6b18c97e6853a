/*
 * Opens URLs through QDesktopServices, unless a replacement opener is set, which then receives
 * every URL instead.
 */
#include "platform/ui/UrlOpener.h"

#include <QDesktopServices>

namespace ui {

namespace {

// Function-local static, created on first use.
UrlOpener::Opener &replacedOpener()
{
    static UrlOpener::Opener opener;
    return opener;
}

} // namespace

bool UrlOpener::openURL(const QUrl &url)
{
    if (replacedOpener())
        return replacedOpener()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setOpener(Opener opener)
{
    replacedOpener() = std::move(opener);
}

} // namespace ui
