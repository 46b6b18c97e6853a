#pragma once

#include "platform/ui/AlertView.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

namespace ui {

// Asks the user, now and then, to rate the app on its store page. It counts uses (launches and
// returns to the foreground) and remembers the first use, a "remind me later" and the user's
// final answer in the user defaults; once enough days and uses have passed it shows an alert in
// the key window whose first button opens the store page through the URL opener. Main thread.
class RatingPrompt {
public:
    static RatingPrompt &shared();

    // Settings; set them before the first report.
    QString appStoreId;
    double daysUntilPrompt = 10;
    int usesUntilPrompt = 20;
    // Significant events needed before a prompt; negative: events are not counted.
    int eventsUntilPrompt = -1;
    double remindPeriod = 1; // days

    // Reports a launch or a return to the foreground: counts a use and, when allowed, prompts
    // if a prompt is due.
    void appLaunched(bool canPrompt);
    void appEnteredForeground(bool canPrompt);
    // Shows the prompt when it is due and none is up already.
    void promptIfDue();
    bool shouldPrompt() const;
    // Shows the alert at once.
    void promptForRating();
    // Opens the store page; false when nothing could open it.
    bool openRatingsPage();
    QUrl ratingsUrl() const;

    // The alert on screen, if any.
    AlertView *alert() const { return m_alert; }

    // Replaceable for tests: the clock and the URL opener (QDesktopServices by default).
    void setClock(std::function<QDateTime()> clock);
    void setUrlOpener(std::function<bool(const QUrl &)> opener);

private:
    RatingPrompt();
    void countUse(bool canPrompt);

    std::function<QDateTime()> m_clock;
    std::function<bool(const QUrl &)> m_opener;
    QPointer<AlertView> m_alert;
};

} // namespace ui
