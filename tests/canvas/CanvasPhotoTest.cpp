/*
 * Drives the canvas tool through the main screen as a user would. The test writes a one-colour
 * photo into the pictures folder, loads a red clip, opens the canvas tool, switches to its second
 * segment and uses that bar's photo entry to open the picker. It cancels once, then picks the
 * photo and applies. It checks the tool's and the stored command's background index, saved file
 * and colour, and finally reopens the tool to see the photo come back.
 */
#include "app/AppFactories.h"
#include "canvas/VideoSquareTool.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/MainScreenInput.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace canvasuser;

namespace {

// The background bar's photo entry.
constexpr int kPhotoEntry = 1;

// Taps the background bar's photo entry; the picker that comes up, or null.
ui::PhotoPickerController *openPicker(MainScreenUser &user, CanvasToolFrame *tool)
{
    // The picker is looked for only if tapping the entry on the shown segment's bar succeeded.
    return tapEntry(tool, kPhotoEntry) ? shownPhotoPicker(user) : nullptr;
}

bool pickerGone(MainScreenUser &user)
{
    // The picker counts as gone once the main screen presents nothing.
    return testsupport::runEventsUntil([&user] { return !user.screen->presentedViewController(); });
}

} // namespace

// A photo from the library becomes the background, is kept as "square_<n>.png" in the working
// folder, travels with the command and comes back when the tool is opened again; a cancelled
// pick changes nothing.
TEST(CanvasPhoto, PickedPhotoIsTheBackgroundAndIsKeptForReopening)
{
    const QColor teal(0, 128, 128);
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(teal);
    // The photo is written before the app starts so that it is in the folder by the time the
    // picker opens.
    ASSERT_TRUE(QDir().mkpath(core::picturesDirectory()));
    ASSERT_TRUE(photo.save(QDir(core::picturesDirectory()).filePath("sea.png")));

    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("red")));
    auto *tool = qobject_cast<VideoSquareTool *>(openTool(user, kCanvasEntry));
    ASSERT_NE(tool, nullptr);
    // Segment 1's bar holds the photo entry that openPicker taps.
    ASSERT_TRUE(tapSegment(tool, 1));

    ui::PhotoPickerController *picker = openPicker(user, tool);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(tapBarItem(picker->navigationBar(),
        picker->navigationBar()->topItem()->leftBarButtonItem())); // Cancel
    ASSERT_TRUE(pickerGone(user));
    EXPECT_EQ(tool->imageind, 2) << "a cancelled pick keeps the background";
    EXPECT_TRUE(tool->tmpimg.isEmpty());

    picker = openPicker(user, tool);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(tapPhotoRow(picker, "sea.png")) << "the picker lists the photo";
    ui::PhotoPickerListController *list = picker->rootList();
    // The list's action item confirms the row selected above.
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), list->actionItem()));
    ASSERT_TRUE(pickerGone(user));

    EXPECT_EQ(tool->imageind, 1);
    const QFileInfo saved(tool->tmpimg);
    // The saved copy is in the temporary directory, not the pictures folder.
    EXPECT_EQ(saved.absolutePath(), QFileInfo(core::temporaryDirectory()).absoluteFilePath());
    EXPECT_TRUE(saved.fileName().startsWith("square_")) << saved.fileName().toStdString();
    // The copy keeps the photo's own 300x200 size rather than the canvas size.
    EXPECT_EQ(QImage(tool->tmpimg).size(), QSize(300, 200));
    // The mean of dstimg around (40, 40) must be within 3 levels of teal there.
    EXPECT_TRUE(closeColours(meanColour(tool->dstimg, {40, 40}), teal, 3));
    const QString kept = tool->tmpimg;
    ASSERT_TRUE(user.tapApply());
    // The applied command is found as the last canvas command in the history.
    const std::shared_ptr<EditCmd> cmd = user.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->imageind, 1);
    EXPECT_EQ(cmd->tmpimg, kept);

    // The reopened tool reads the kept photo back into pickimg at its own size.
    tool = qobject_cast<VideoSquareTool *>(openTool(user, kCanvasEntry));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->imageind, 1);
    EXPECT_EQ(tool->pickimg.size(), QSize(300, 200));
    EXPECT_TRUE(closeColours(meanColour(tool->dstimg, {40, 40}), teal, 3));
}
