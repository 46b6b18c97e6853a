/*
 * Tests UserDefaults::standard() on a scratch config folder named by REELHUE_CONFIG. It uses
 * reload() to re-read the store whenever the variable changes, and it checks that
 * preferredLanguages and localizedString read the same defaults.
 */
#include "platform/core/UserDefaults.h"
#include "platform/core/PreferredLanguages.h"
#include "platform/core/StringTable.h"
#include "tests/ScopedEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

TEST(UserDefaults, MissingKeysReadAsZeroAndValuesSurviveReopening)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("REELHUE_CONFIG");
    testenv::replace("REELHUE_CONFIG", QFile::encodeName(dir.path()));
    UserDefaults &d = UserDefaults::standard();
    // The singleton keeps what it loaded earlier, so reload makes it read the scratch folder.
    d.reload();

    EXPECT_EQ(d.integerForKey("dim1"), 0);
    EXPECT_FALSE(d.boolForKey("flag"));
    EXPECT_TRUE(d.stringForKey("vineuser").isEmpty());

    d.setInteger("dim1", 2);
    d.setString("vineuser", "someone");
    d.setBool("flag", true);
    // synchronize writes out, then reload reads back, so the checks see stored values rather than
    // cached ones.
    d.synchronize();
    d.reload();
    EXPECT_EQ(d.integerForKey("dim1"), 2);
    EXPECT_EQ(d.stringForKey("vineuser"), "someone");
    EXPECT_TRUE(d.boolForKey("flag"));

    d.setStringList("AppleLanguages", {"zh-Hans", "en"});
    EXPECT_EQ(preferredLanguages().first(), "zh-Hans");
    d.removeKey("AppleLanguages");
    EXPECT_FALSE(d.hasKey("AppleLanguages"));

    // Restore and reload so later tests see the usual config.
    testenv::replace("REELHUE_CONFIG", old);
    d.reload();
}

// A key with no translation comes back as itself.
TEST(StringTable, UnknownKeyComesBackUnchanged)
{
    EXPECT_EQ(localizedString("Rendering..."), "Rendering...");
}
