#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class QObject;

namespace ui {

// The social-network kit's two hooks into the application: launch and open-URL. No network
// service stands behind it on this platform, so it recognises no URL. Main thread.
class SocialKit {
public:
    static void applicationDidFinishLaunching(QObject *application, const QVariantMap &launchOptions);
    // True when the kit handled the URL; it handles none.
    static bool applicationOpenUrl(QObject *application, const QUrl &url,
        const QString &sourceApplication, const QVariant &annotation);
};

} // namespace ui
