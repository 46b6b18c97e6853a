/*
 * Tests AlertView and ActionSheet. An alert shown without a parent covers the key window, puts two
 * buttons side by side and three in one column, closes before running the tapped button's
 * callback, and ignores taps afterwards. An action sheet stacks its items above Cancel and reports
 * the tapped item's index, or cancel when Cancel or a place outside its items is tapped.
 */
#include "platform/ui/AlertView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/PhoneWindow.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

using namespace ui;

TEST(AlertView, EachButtonRunsItsOwnCallbackAfterClosing)
{
    PhoneWindow window;
    window.makeKeyAndVisible();
    // The whole check runs once for each of the two buttons.
    for (int tapped : {0, 1}) {
        QStringList calls;
        // A QPointer because the alert deletes itself after a tap.
        QPointer<AlertView> alert
            = new AlertView(QStringLiteral("Video"), QStringLiteral("Failed"));
        alert->addButton(QStringLiteral("Cancel"), [&] {
            calls << "cancel";
            // The callback must see the alert already hidden or gone.
            EXPECT_TRUE(alert.isNull() || !alert->isVisible());
        });
        alert->addButton(QStringLiteral("Retry"), [&] { calls << "retry"; });
        alert->show();
        // show() without a window attaches the alert to the key window and makes it fill that
        // window.
        EXPECT_EQ(alert->parentWidget(), &window);
        EXPECT_EQ(alert->geometry(), window.rect());
        // Two buttons stand side by side.
        EXPECT_EQ(alert->button(0)->y(), alert->button(1)->y());
        EXPECT_LT(alert->button(0)->x(), alert->button(1)->x());

        QAbstractButton *other = alert->button(1 - tapped);
        // The other button's centre is kept in window coordinates, because the button itself will
        // be gone by the second tap.
        const QPoint otherAt = other->mapTo(&window, other->rect().center());
        EXPECT_TRUE(userinput::tap(alert->button(tapped)));
        EXPECT_EQ(calls, QStringList({tapped == 0 ? "cancel" : "retry"}));
        // A second tap where the other button was changes nothing.
        userinput::tapWindow(&window, otherAt);
        EXPECT_EQ(calls.size(), 1);
        testsupport::runDeferredDeletes();
        EXPECT_TRUE(alert.isNull());
    }
}

TEST(AlertView, ThreeButtonsStandInOneColumn)
{
    PhoneWindow window;
    // This alert lives on the stack and is shown into an explicit window, and its buttons are
    // added without callbacks.
    AlertView alert(QStringLiteral("Title"), QString());
    for (const char *title : {"One", "Two", "Three"})
        alert.addButton(QString::fromLatin1(title));
    alert.show(&window);
    EXPECT_EQ(alert.button(0)->x(), alert.button(2)->x());
    EXPECT_LT(alert.button(0)->y(), alert.button(1)->y());
    EXPECT_LT(alert.button(1)->y(), alert.button(2)->y());
    EXPECT_EQ(alert.title(), QStringLiteral("Title"));
}

TEST(ActionSheet, ReportsTheTappedItemOrCancel)
{
    PhoneWindow window;
    window.makeKeyAndVisible();
    struct Tap {
        const char *what;
        QString expected;
    };
    for (const Tap &tap :
        {Tap{"item1", "item 1"}, Tap{"cancel", "cancel"}, Tap{"outside", "cancel"}}) {
        QString report;
        auto *sheet = new ActionSheet(QString(), QStringLiteral("Cancel"));
        sheet->addItem(QStringLiteral("Camera"));
        sheet->addItem(QStringLiteral("Video"));
        // The handler receives the item's index, so tapping the second item reports "item 1".
        sheet->setItemHandler([&](int index) { report = QStringLiteral("item %1").arg(index); });
        sheet->setCancelHandler([&] { report = QStringLiteral("cancel"); });
        sheet->show();
        // Item buttons are compared in the sheet's own coordinates.
        EXPECT_GT(sheet->itemButton(1)->mapTo(sheet, QPoint()).y(),
            sheet->itemButton(0)->mapTo(sheet, QPoint()).y());
        EXPECT_GT(sheet->cancelButton()->y(), sheet->itemButton(1)->mapTo(sheet, QPoint()).y());
        const QString what = QString::fromLatin1(tap.what);
        if (what == "item1")
            EXPECT_TRUE(userinput::tap(sheet->itemButton(1)));
        else if (what == "cancel")
            EXPECT_TRUE(userinput::tap(sheet->cancelButton()));
        else
            EXPECT_TRUE(userinput::tap(sheet, QPoint(100, 20)));
        EXPECT_EQ(report, tap.expected) << tap.what;
        // Running events lets this sheet finish closing before the next round makes a new one.
        testsupport::runEventsFor(1);
    }
}
