/*
 * Loads a 16-second clock clip and drags its strip past four seconds. It then imports a
 * four-second clock clip through the library picker and its preview, and checks that the strip,
 * the shown frame and the time label all return to zero. The picked file is first copied into the
 * Videos folder so that the picker lists it.
 */
#include "editor/PlayVideoViewController.h"
#include "platform/core/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/Toolbar.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A clip imported while the old one stands well past its start begins at 0:00 everywhere: the
// strip, the picture and the time label.
TEST(ImportPosition, ANewClipStartsTheLabelAtZeroWithTheStripAndThePicture)
{
    QDir().mkpath(core::videosDirectory());
    const QString picked = QDir(core::videosDirectory()).filePath(QStringLiteral("clock.mp4"));
    ASSERT_TRUE(QFile::copy(testsupport::clockClip(4), picked));

    MainScreenUser user;
    ASSERT_TRUE(user.load(testsupport::clockClip(16)));
    user.dragStripSlowly(360, 300);
    const float before = user.stripTime();
    // A start beyond the new clip's four seconds means a kept position cannot be mistaken for
    // zero.
    ASSERT_GT(before, 4.0f);
    ASSERT_TRUE(user.showsClockTime(before));
    ASSERT_TRUE(user.labelReads(before)) << user.timeLabel().toStdString();

    ui::PhotoPickerController *picker = user.openLibrary();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(userinput::tap(picker->rootList()->cellForRow(1)));
    ASSERT_TRUE(userinput::tap(picker->navigationBar()->buttonFor(
        picker->rootList()->navigationItem()->rightBarButtonItem())));
    auto *chooser = qobject_cast<PlayVideoViewController *>(picker->topViewController());
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(userinput::tap(chooser->toolbar()->buttonFor(chooser->chooseItem())));
    // The import is done once the screen's asset is the picked file and a frame has been played.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return user.screen->asset()->path() == picked && !user.played().isNull(); },
        testsupport::kFrameWaitMs));

    // Four thumbnails show the strip has been rebuilt for the four-second clip.
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return user.screen->sc()->N == 4; }));
    EXPECT_EQ(user.stripTime(), 0.0f);
    EXPECT_TRUE(user.showsClockTime(0));
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return user.labelReads(0); }, 2000))
        << user.timeLabel().toStdString();
}
