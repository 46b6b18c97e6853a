#include "tests/screens/vine/VineScreens.h"

#include "platform/core/Keychain.h"

#include <gtest/gtest.h>

// The form writes the keyring only for a password typed that differs from the one it holds:
// writing a keyring can make the desktop ask the user to make one, over the window.

namespace {

// What the keyring holds under the form's key: the secret, or nothing.
std::optional<QString> keyringPassword()
{
    QObject context;
    std::optional<std::optional<QString>> answer;
    core::keychain::read(QStringLiteral("vinepasswd"), &context,
        [&answer](std::optional<QString> secret) { answer = secret; });
    if (!testsupport::runEventsUntil([&] { return answer.has_value(); }, 30000)) {
        ADD_FAILURE() << "the keyring never answered";
        return std::nullopt;
    }
    return *answer;
}

TEST_F(VineScreens, OnlyAPasswordTypedAndChangedIsWrittenToTheKeyring)
{
    if (!inOwnKeyringSession())
        return;
    // Cancel on a form left empty writes nothing.
    VineViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(userinput::tap(form->btn1));
    ASSERT_EQ(JKDialog::current(), nullptr);
    testsupport::runEventsFor(200);
    EXPECT_EQ(keyringPassword(), std::nullopt) << "the empty password was written";

    // A password typed is kept.
    form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(userinput::type(form->txtPasswd, QStringLiteral("pw-1")));
    ASSERT_TRUE(userinput::tap(form->btn1));
    ASSERT_TRUE(testsupport::runEventsUntil(
        [] { return keyringPassword() == std::optional<QString>(QStringLiteral("pw-1")); }, 30000));

    // A form that shows the kept password and is cancelled unchanged writes nothing: what
    // another program put in the keyring meanwhile stays.
    form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return form->txtPasswd->text() == QStringLiteral("pw-1"); }, 30000));
    bool replaced = false;
    core::keychain::write(QStringLiteral("vinepasswd"), QStringLiteral("elsewhere"),
        [&replaced](bool stored) { replaced = stored; });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return replaced; }, 30000));
    ASSERT_TRUE(userinput::tap(form->btn1));
    testsupport::runEventsFor(200);
    EXPECT_EQ(keyringPassword(), std::optional<QString>(QStringLiteral("elsewhere")));
    EXPECT_EQ(openAlert(), nullptr);
}

} // namespace
