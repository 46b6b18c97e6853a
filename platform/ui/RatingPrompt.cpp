/*
 * Decides from counters kept in the user defaults when to ask for a rating, and shows the alert.
 * Each reported use goes through countUse, which stamps the first use once, bumps the use count
 * and, when allowed, calls promptIfDue. shouldPrompt returns false after a final answer and until
 * enough uses, events and days have passed, as well as within the reminder period. The alert's
 * buttons write the user's answer back to the defaults. While m_alert points at the shown alert,
 * no second one is made.
 */
#include "platform/ui/RatingPrompt.h"

#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace ui {

namespace {

const QString kFirstUseKey = QStringLiteral("RatingPromptFirstUse");
const QString kUseCountKey = QStringLiteral("RatingPromptUseCount");
const QString kEventCountKey = QStringLiteral("RatingPromptEventCount");
const QString kRemindedKey = QStringLiteral("RatingPromptLastReminded");
const QString kRatedKey = QStringLiteral("RatingPromptRated");
const QString kDeclinedKey = QStringLiteral("RatingPromptDeclined");

constexpr double kSecondsPerDay = 24 * 60 * 60;

core::UserDefaults &defaults()
{
    return core::UserDefaults::standard();
}

// Seconds since the epoch, as the defaults keep dates.
double stamp(const QDateTime &time)
{
    // Milliseconds divided by 1000.0, so the stamp keeps the fraction of a second.
    return time.toMSecsSinceEpoch() / 1000.0;
}

} // namespace

RatingPrompt &RatingPrompt::shared()
{
    // A function-local static: the prompt is built on the first call and shared afterwards.
    static RatingPrompt prompt;
    return prompt;
}

RatingPrompt::RatingPrompt()
    : m_clock([] { return QDateTime::currentDateTimeUtc(); })
    , m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

void RatingPrompt::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

void RatingPrompt::setUrlOpener(std::function<bool(const QUrl &)> opener)
{
    m_opener = std::move(opener);
}

void RatingPrompt::appLaunched(bool canPrompt)
{
    countUse(canPrompt);
}

void RatingPrompt::appEnteredForeground(bool canPrompt)
{
    countUse(canPrompt);
}

void RatingPrompt::countUse(bool canPrompt)
{
    // Only the first use is stamped; later uses leave the stamp alone, so the days are counted
    // from the first use.
    if (!defaults().hasKey(kFirstUseKey))
        defaults().setDouble(kFirstUseKey, stamp(m_clock()));
    defaults().setInteger(kUseCountKey, defaults().integerForKey(kUseCountKey) + 1);
    defaults().synchronize();
    if (canPrompt)
        promptIfDue();
}

bool RatingPrompt::shouldPrompt() const
{
    // A final answer, rated or declined, outweighs every count.
    if (defaults().boolForKey(kRatedKey) || defaults().boolForKey(kDeclinedKey))
        return false;
    // With usesUntilPrompt at 20, the 20th counted use is the first to pass this check.
    if (defaults().integerForKey(kUseCountKey) < usesUntilPrompt)
        return false;
    if (eventsUntilPrompt >= 0 && defaults().integerForKey(kEventCountKey) < eventsUntilPrompt)
        return false;
    const double now = stamp(m_clock());
    // With daysUntilPrompt at 10, a prompt needs 864000 seconds since the first use; with no
    // first-use stamp there is no prompt.
    if (!defaults().hasKey(kFirstUseKey)
        || now - defaults().doubleForKey(kFirstUseKey) < daysUntilPrompt * kSecondsPerDay)
        return false;
    // After "Remind Me Later", a remindPeriod of 1 holds off prompts for 86400 seconds; the counts
    // are not reset, so the next use after that can prompt again.
    if (defaults().hasKey(kRemindedKey)
        && now - defaults().doubleForKey(kRemindedKey) < remindPeriod * kSecondsPerDay)
        return false;
    return true;
}

void RatingPrompt::promptIfDue()
{
    if (!m_alert && shouldPrompt())
        promptForRating();
}

void RatingPrompt::promptForRating()
{
    if (m_alert)
        return;
    const QString name = QCoreApplication::applicationName();
    m_alert = new AlertView(QStringLiteral("Rate %1").arg(name),
        QStringLiteral("If you enjoy using %1, would you mind taking a moment to rate it? "
                       "It won't take more than a minute. Thanks for your support!")
            .arg(name));
    m_alert->addButton(QStringLiteral("Rate It Now"), [this] {
        // The rated flag is set before the store page opens, so it holds even when opening fails.
        defaults().setBool(kRatedKey, true);
        openRatingsPage();
    });
    m_alert->addButton(QStringLiteral("Remind Me Later"),
        [this] { defaults().setDouble(kRemindedKey, stamp(m_clock())); });
    // Declining is stored for good, and shouldPrompt checks it first.
    m_alert->addButton(QStringLiteral("No, Thanks"), [] { defaults().setBool(kDeclinedKey, true); });
    m_alert->show();
}

QUrl RatingPrompt::ratingsUrl() const
{
    return QUrl(QStringLiteral("https://apps.apple.com/app/id%1?action=write-review").arg(appStoreId));
}

bool RatingPrompt::openRatingsPage()
{
    return m_opener(ratingsUrl());
}

} // namespace ui
