/*
 * Empty launch hook: nothing is set up at launch.
 */
#include "platform/ui/SocialKit.h"

namespace ui {

void SocialKit::applicationDidFinishLaunching(QObject *, const QVariantMap &)
{
}

bool SocialKit::applicationOpenUrl(QObject *, const QUrl &, const QString &, const QVariant &)
{
    // Every URL is declined.
    return false;
}

} // namespace ui
