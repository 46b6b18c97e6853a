#include "editor/ProgressHUD.h"
#include "platform/media/Asset.h"
#include "platform/ui/Button.h"
#include "platform/ui/HudView.h"
#include "screens/camera/KSHCaptureButton.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/screens/camera/CameraScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using testsupport::CameraScreenTest;

namespace {

// The alert of a merge that ended without a movie, with its reason.
QString couldNotSave(const QString &why)
{
    return "Camera | The recording could not be saved: " + why + ". | OK";
}
const QString kNothingToSave = "Camera | There is no recording to save. | OK";

// Puts another file's bytes in place of the take.
void replaceTake(const QString &take, const QString &with)
{
    QFile::remove(take);
    ASSERT_TRUE(QFile::copy(with, take));
}

} // namespace

TEST_F(CameraScreenTest, AnUnreadableTakeCannotBeSavedAndTheScreenStaysOpen)
{
    open();
    record(0.5);
    replaceTake(temporaryFile("output.mov"), testsupport::notMedia());
    const QString unreadable = "the take cannot be read: "
        + media::Asset::fromFile(temporaryFile("output.mov"))->errorString();
    ASSERT_FALSE(unreadable.endsWith(": "));
    ASSERT_TRUE(doneAndWait());
    EXPECT_EQ(alertText(), couldNotSave(unreadable));
    EXPECT_FALSE(ProgressHUD::sharedHUD()->isShown());
    EXPECT_TRUE(presenter->done.isEmpty());
    EXPECT_EQ(presenter->presentedViewController(), controller.data());
    EXPECT_FALSE(QFile::exists(temporaryFile("merge.mov")));
    dismissAlert();
    // The take is still there, and still cannot be read.
    ASSERT_TRUE(doneAndWait());
    EXPECT_EQ(alertText(), couldNotSave(unreadable));
}

TEST_F(CameraScreenTest, AMergeWhoseExportFailsUsesTheTakeUpAndSaysSo)
{
    open();
    record(0.5);
    // A folder stands where the merged movie should go: it can be neither removed nor replaced.
    ASSERT_TRUE(QDir().mkpath(temporaryFile("merge.mov/kept")));
    ASSERT_TRUE(userinput::tap(view()->doneBtn()));
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return openAlerts().size() == 2; }, 60000));
    QStringList texts;
    while (!openAlerts().isEmpty()) {
        texts << alertText();
        dismissAlert();
    }
    texts.sort();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], couldNotSave("a file already exists at " + temporaryFile("merge.mov")));
    EXPECT_TRUE(texts[1].startsWith("File could not be removed | merge.mov: "))
        << texts[1].toStdString();
    EXPECT_FALSE(ProgressHUD::sharedHUD()->isShown());
    EXPECT_TRUE(presenter->done.isEmpty());
    EXPECT_EQ(presenter->presentedViewController(), controller.data());
    EXPECT_TRUE(QFileInfo(temporaryFile("merge.mov/kept")).isDir());
    // Nothing but the temporary folder's own mark and lock: no partial movie left behind.
    QStringList left = QDir(temporaryFile(".")).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(".reelhue-temporary");
    left.removeAll(".reelhue.lock");
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();

    ASSERT_TRUE(userinput::tap(view()->doneBtn()));
    EXPECT_EQ(alertText(), kNothingToSave);
}
