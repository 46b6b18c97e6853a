/*
 * Drives a log-in style screen through simulated user input and checks how its text fields gain
 * and lose first-responder status, how a secure field hides and guards its text, and how the
 * placeholder is drawn. Before each test the fixture builds a fresh window, root view controller,
 * background control and two fields. The tests then type, tap and copy through the userinput
 * helpers and read the state back. Tapping the background calls endEditing on the root view, so
 * editing can end without pressing return.
 */
#include "platform/ui/TextField.h"
#include "platform/ui/Control.h"
#include "platform/ui/PhoneWindow.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A screen with a tappable background and two fields, as a log-in form has them.
class FieldScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *root = new ViewController;
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        QWidget *view = root->view();
        auto *background = new Control(view);
        // The background covers the whole root view, so any tap outside the two fields lands on
        // it.
        background->setGeometry(view->rect());
        // A tap released inside the background asks the root view to end editing, which is what
        // the background-tap test relies on.
        QObject::connect(background, &Control::touchUpInside, [view] { endEditing(view); });
        name = new TextField(background);
        name->setGeometry(20, 40, 220, 32);
        name->setPlaceholder(QStringLiteral("User name"));
        secret = new TextField(background);
        secret->setGeometry(20, 90, 220, 32);
        secret->setSecureTextEntry(true);
        background->show();
    }

    PhoneWindow window;
    TextField *name = nullptr;
    TextField *secret = nullptr;
};

TEST_F(FieldScreen, ReturnAsksTheOwnerWhichEndsEditing)
{
    int returns = 0;
    // The test expects typing "\r" to call this callback exactly once. The resign inside it is
    // what drops first-responder status, and the text typed before stays in place.
    name->setShouldReturn([&](TextField *field) {
        ++returns;
        field->resignFirstResponder();
        return true;
    });
    ASSERT_TRUE(userinput::type(name, QStringLiteral("ann")));
    EXPECT_TRUE(name->isFirstResponder());
    EXPECT_EQ(name->text(), QStringLiteral("ann"));
    ASSERT_TRUE(userinput::type(name, QStringLiteral("\r")));
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(name->isFirstResponder());
    EXPECT_EQ(name->text(), QStringLiteral("ann"));
}

TEST_F(FieldScreen, ATapOnTheBackgroundEndsEditing)
{
    ASSERT_TRUE(userinput::type(secret, QStringLiteral("pw")));
    EXPECT_TRUE(secret->isFirstResponder());
    // The point (200, 400) lies below both fields, which end at y 72 and y 122, so the tap reaches
    // the background.
    userinput::tapWindow(&window, QPoint(200, 400));
    EXPECT_FALSE(secret->isFirstResponder());
    EXPECT_FALSE(name->isFirstResponder());
}

TEST_F(FieldScreen, SecureEntryShowsBulletsAndCannotBeCopied)
{
    // The '&' and '=' check that text() keeps the characters as typed. displayText must have one
    // symbol for each of the 6 characters without showing the plain characters.
    ASSERT_TRUE(userinput::type(secret, QStringLiteral("p&ss=1")));
    EXPECT_EQ(secret->text(), QStringLiteral("p&ss=1"));
    EXPECT_FALSE(secret->displayText().contains(QStringLiteral("ss=1")));
    EXPECT_EQ(secret->displayText().size(), 6);

    // Select everything and copy: the plain field hands its text over, the secure one does not.
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The plain field is given text first so its select-all-and-copy has something to copy. The
    // clipboard is reset to "before" on each round, so a clipboard that stays unchanged proves the
    // secure field copied nothing.
    ASSERT_TRUE(userinput::type(name, QStringLiteral("ann")));
    for (TextField *field : {name, secret}) {
        clipboard->setText(QStringLiteral("before"));
        ASSERT_TRUE(userinput::tap(field));
        QTest::keySequence(field, QKeySequence::SelectAll);
        QTest::keySequence(field, QKeySequence::Copy);
        EXPECT_EQ(
            clipboard->text(), field == name ? QStringLiteral("ann") : QStringLiteral("before"));
    }
}

TEST_F(FieldScreen, ThePlaceholderShowsOnlyWhileEmpty)
{
    // The same field drawn with and without its placeholder, empty and then filled.
    auto drawn = [&] { return name->grab().toImage(); };
    // The empty field must look different with and without a placeholder, which proves the
    // placeholder is drawn. Once text is typed, putting the placeholder back must leave the
    // picture unchanged.
    const QImage withPlaceholder = drawn();
    name->setPlaceholder(QString());
    const QImage bare = drawn();
    EXPECT_NE(withPlaceholder, bare);
    ASSERT_TRUE(userinput::type(name, QStringLiteral("a")));
    // Focus is cleared before the grabs so that focus drawing cannot differ between the two filled
    // images.
    name->clearFocus();
    const QImage filledBare = drawn();
    name->setPlaceholder(QStringLiteral("User name"));
    EXPECT_EQ(drawn(), filledBare);
}

} // namespace
