#include "editor/SubEventDelegate.h"
#include "engine/EditCmd.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

// What a stand-in for a screen the main screen opens reports when its one button is tapped.
struct StandInReport {
    int index;
    float st, et; // for index 10, the range the trim screen would report
    int mode;
};

// A screen with one button that sends `report` to the main screen as the trim screen does
// (itself as the sender, holding "st", "et" and "mode") and closes.
class ReportingScreen : public ui::ViewController {
public:
    ReportingScreen(SubEventDelegate *delegate, StandInReport report)
        : m_delegate(delegate)
        , m_report(report)
    {
    }
    ui::Button *button = nullptr;

protected:
    void viewDidLoad() override
    {
        button = new ui::Button(view());
        button->setTitle(QStringLiteral("StandInReport"));
        button->setGeometry(20, 100, 120, 44);
        connect(button, &ui::Button::clicked, this, [this] {
            setProperty("st", m_report.st);
            setProperty("et", m_report.et);
            setProperty("mode", m_report.mode);
            m_delegate->subevent_index(
                QVariant::fromValue(static_cast<QObject *>(this)), m_report.index);
            navigationController()->dismissViewController(true);
        });
    }

private:
    SubEventDelegate *m_delegate;
    StandInReport m_report;
};

MainScreenFactories reporting(StandInReport report, QPointer<ReportingScreen> *made)
{
    MainScreenFactories factories;
    factories.trimScreen
        = [report, made](std::shared_ptr<media::Asset>, SubEventDelegate *delegate) {
              *made = new ReportingScreen(delegate, report);
              return static_cast<ui::ViewController *>(made->data());
          };
    return factories;
}

TEST(TrimHandOff, AReportIsRecordedOnlyWhenItIsATrimOfTheWorkingVideo)
{
    struct Case {
        StandInReport report;
        bool recorded;
        double seconds; // the working video afterwards
        bool refused; // the user is told the video could not be trimmed
    } cases[] = {
        {{10, 2, 5, 0}, true, 3, false},
        {{10, 2, 5, 1}, true, 7, false},
        {{10, 12, 14, 0}, false, 10, true}, // a kept range past the end
        {{20, 2, 5, 0}, false, 10, false}, // a track for trimming: not the main screen's
        {{7, 2, 5, 0}, false, 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.report.index << ", " << c.report.st
                                        << " to " << c.report.et << ", mode " << c.report.mode);
        QPointer<ReportingScreen> made;
        MainScreenUser user(reporting(c.report, &made));
        ASSERT_TRUE(user.load(testsupport::clockClip(10)));
        ASSERT_TRUE(userinput::tap(user.screen->btn1()));
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&made] { return made && made->button && made->button->isVisible(); }));
        ASSERT_TRUE(userinput::tap(made->button));
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&user] { return !user.screen->presentedViewController(); }));

        EXPECT_EQ(user.screen->cmd()->cmdlist.size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(user.screen->undobtn()->isEnabled(), c.recorded);
        EXPECT_NEAR(user.screen->asset()->duration().seconds(), c.seconds, 0.1);
        const auto *alert = user.window->findChild<ui::AlertView *>();
        EXPECT_EQ(alert != nullptr, c.refused);
        if (alert) {
            EXPECT_EQ(alert->title(), QStringLiteral("Trim"));
            EXPECT_EQ(alert->message(), QStringLiteral("The video could not be trimmed."));
        }
    }
}

TEST(TrimHandOff, WithoutATrimScreenTheButtonOnlyPauses)
{
    MainScreenUser user;
    ASSERT_TRUE(user.load(testsupport::clockClip(10)));
    ASSERT_TRUE(user.tapPlayer());
    ASSERT_TRUE(testsupport::runEventsUntil([&user] { return user.screen->vview()->isPlaying(); }));
    ASSERT_TRUE(userinput::tap(user.screen->btn1()));
    EXPECT_FALSE(user.screen->vview()->isPlaying());
    EXPECT_EQ(user.screen->presentedViewController(), nullptr);
}

} // namespace
