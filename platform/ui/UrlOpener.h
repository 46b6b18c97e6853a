#pragma once

#include <QUrl>

#include <functional>

namespace ui {

// Hands a URL to whatever the desktop registered for its scheme (another app, a web browser).
// Main thread.
class UrlOpener {
public:
    using Opener = std::function<bool(const QUrl &url)>;

    // True when a handler took the URL.
    static bool openURL(const QUrl &url);

    // Replaces the desktop's handlers, so that tests can record what would be opened; an empty
    // function restores them.
    static void setOpener(Opener opener);
};

} // namespace ui
