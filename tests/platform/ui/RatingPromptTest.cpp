/*
 * Exercises the shared rating prompt on a clock the test moves, with a URL opener that records
 * instead of opening. Launches and foreground entries count uses, and shouldPrompt weighs days
 * since first use against the use count. promptIfDue, or a launch that allows prompting, shows a
 * three-button alert in the key window. The alert's buttons then decide whether later prompts can
 * come.
 */
#include "platform/ui/RatingPrompt.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/PhoneWindow.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

using namespace ui;

namespace {

const QDateTime kStart = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// The prompt as the app configures it, on a clock the test moves, with every stored counter gone.
class RatingPromptTest : public ::testing::Test {
protected:
    RatingPromptTest()
    {
        // The prompt is one shared object and its counters live in the standard user defaults, so
        // stored keys are removed to stop one test's state leaking into the next.
        for (const char *key :
            {"RatingPromptFirstUse", "RatingPromptUseCount", "RatingPromptEventCount",
                "RatingPromptLastReminded", "RatingPromptRated", "RatingPromptDeclined"})
            core::UserDefaults::standard().removeKey(QString::fromLatin1(key));
        prompt.appStoreId = QStringLiteral("123456");
        prompt.daysUntilPrompt = 2;
        prompt.usesUntilPrompt = 5;
        prompt.eventsUntilPrompt = -1;
        prompt.remindPeriod = 2;
        // The clock reads the fixture's now, so assigning now moves the prompt's time.
        prompt.setClock([this] { return now; });
        prompt.setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        window.makeKeyAndVisible();
    }
    ~RatingPromptTest() override
    {
        // The shared prompt outlives each fixture. So any alert still showing is deleted, and the
        // recording opener, which captures this, is replaced by one that opens nothing.
        if (prompt.alert())
            delete prompt.alert();
        prompt.setUrlOpener([](const QUrl &) { return false; });
    }

    void useTimes(int count, bool canPrompt = false)
    {
        for (int i = 0; i < count; ++i)
            prompt.appLaunched(canPrompt);
    }
    void tap(const QString &title)
    {
        AlertView *alert = prompt.alert();
        ASSERT_NE(alert, nullptr);
        for (int i = 0; i < alert->buttonCount(); ++i) {
            if (alert->button(i)->text() == title) {
                EXPECT_TRUE(userinput::tap(alert->button(i)));
                // Deferred deletes are run so anything the tap scheduled for deletion is gone
                // before the test checks again.
                testsupport::runDeferredDeletes();
                return;
            }
        }
        FAIL() << "no button " << title.toStdString();
    }

    PhoneWindow window;
    RatingPrompt &prompt = RatingPrompt::shared();
    QDateTime now = kStart;
    QList<QUrl> opened;
};

} // namespace

TEST_F(RatingPromptTest, DueOnlyAfterTwoDaysAndFiveUses)
{
    struct Case {
        int uses;
        double days;
        bool due;
    };
    // Both thresholds must hold. Four uses fail even after 30 days and five uses fail at 1.9 days,
    // while five uses at exactly 2.0 days are already due.
    const Case cases[] = {
        {5, 2.0, true},
        {4, 30.0, false},
        {5, 1.9, false},
        {9, 2.5, true},
    };
    for (const Case &c : cases) {
        for (const char *key : {"RatingPromptFirstUse", "RatingPromptUseCount"})
            core::UserDefaults::standard().removeKey(QString::fromLatin1(key));
        now = kStart;
        useTimes(c.uses);
        // For example, 1.9 days becomes 164160 seconds after kStart.
        now = kStart.addSecs(qint64(c.days * 24 * 3600));
        EXPECT_EQ(prompt.shouldPrompt(), c.due) << c.uses << " uses after " << c.days << " days";
    }
}

TEST_F(RatingPromptTest, ALaunchThatMakesItDueShowsTheAlertInTheWindow)
{
    useTimes(4, true);
    EXPECT_EQ(prompt.alert(), nullptr) << "four uses are not enough";
    now = kStart.addDays(3);
    // Four allowed launches leave the count at 4 with no alert. Entering the foreground on day 3
    // adds the fifth use and shows the alert at once.
    prompt.appEnteredForeground(true);
    ASSERT_NE(prompt.alert(), nullptr);
    EXPECT_EQ(prompt.alert()->parentWidget(), &window);
    EXPECT_EQ(prompt.alert()->buttonCount(), 3);
    EXPECT_EQ(core::UserDefaults::standard().integerForKey("RatingPromptUseCount"), 5);
}

TEST_F(RatingPromptTest, WithoutPermissionItCountsButDoesNotPrompt)
{
    useTimes(6);
    now = kStart.addDays(3);
    // Seven uses after three days make the prompt due, but a launch that does not allow prompting
    // only counts the use.
    prompt.appLaunched(false);
    EXPECT_EQ(prompt.alert(), nullptr);
    EXPECT_TRUE(prompt.shouldPrompt());
}

TEST_F(RatingPromptTest, RatingOpensTheStorePageAndEndsThePrompts)
{
    useTimes(5);
    now = kStart.addDays(3);
    prompt.promptIfDue();
    tap(QStringLiteral("Rate It Now"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().host(), QStringLiteral("apps.apple.com"));
    EXPECT_TRUE(opened.front().path().endsWith(QStringLiteral("id123456")));
    // Once the user has rated, nothing is due even 30 days later.
    now = now.addDays(30);
    EXPECT_FALSE(prompt.shouldPrompt());
}

TEST_F(RatingPromptTest, RemindLaterWaitsTwoDaysAndNoThanksIsFinal)
{
    useTimes(5);
    now = kStart.addDays(3);
    prompt.promptIfDue();
    tap(QStringLiteral("Remind Me Later"));
    EXPECT_TRUE(opened.isEmpty());
    // One day after Remind Me Later the prompt is not yet due. The next day meets the 2-day remind
    // period and promptIfDue shows it again, after which No, Thanks stops every later prompt.
    now = now.addDays(1);
    EXPECT_FALSE(prompt.shouldPrompt());
    now = now.addDays(1);
    prompt.promptIfDue();
    tap(QStringLiteral("No, Thanks"));
    now = now.addDays(30);
    EXPECT_FALSE(prompt.shouldPrompt());
}
