#include "app/AppFactories.h"
#include "canvas/VideoLogoTool.h"
#include "platform/core/Paths.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/MainScreenInput.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

using namespace canvasuser;

namespace {

struct Tap {
    int segment;
    long long entry;
};

bool tapAll(CanvasToolFrame *tool, const std::vector<Tap> &taps)
{
    for (const Tap &tap : taps) {
        if (!tapSegment(tool, tap.segment) || !tapEntry(tool, tap.entry))
            return false;
    }
    return true;
}

// What the tool shows and records: the placed logo, or the canvas.
QImage toolPicture(CanvasToolFrame *tool)
{
    if (auto *logo = qobject_cast<VideoLogoTool *>(tool))
        return logo->newimg;
    return tool->dstimg;
}

} // namespace

// The picture a tool gets from a picked photo is made away from the main thread for the choices
// on its bars at the time of the pick: it is the very picture the tool makes when one of those
// choices is taken again on the main thread, so the preview and the recorded command show the
// photo as the bars say.
TEST(PickedPhotoPicture, IsMadeForTheChoicesOnTheBars)
{
    ASSERT_TRUE(QDir().mkpath(core::picturesDirectory()));
    const QString path = QDir(core::picturesDirectory()).filePath("quarters.png");
    ASSERT_TRUE(testsupport::fourQuarters(QSize(640, 480)).save(path));
    struct Case {
        const char *tool;
        std::vector<Tap> choices; // taken before the pick, none of them the tool's first
        Tap photoEntry;
        std::vector<Tap> again; // leaves the choices as they were
    } cases[] = {
        // Bottom left, 40 %, 25 % margin.
        {"Logo", {{1, 3}, {2, 7}, {3, 4}}, {0, 0}, {{2, 6}, {2, 7}}},
        // 16:9, 90 % fit.
        {"Canvas", {{2, 3}, {0, 2}}, {1, 1}, {{2, 0}, {2, 3}}},
        // The sixth shape, 70 % fit, 9:16.
        {"Shape", {{0, 5}, {1, 4}, {3, 4}}, {2, 1}, {{3, 0}, {3, 4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        MainScreenUser user(appFactories());
        ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
        CanvasToolFrame *tool = openTool(user, sheetEntry(c.tool));
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tapAll(tool, c.choices));
        const QImage beforePick = toolPicture(tool);
        ASSERT_TRUE(tapAll(tool, {c.photoEntry}));
        ui::PhotoPickerController *picker = shownPhotoPicker(user);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(tapPhotoRow(picker, "quarters.png"));
        ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
        ASSERT_TRUE(
            testsupport::runEventsUntil([&] { return !user.screen->presentedViewController(); }));

        const QImage picked = toolPicture(tool);
        const core::Rect window = tool->dstrc;
        ASSERT_FALSE(picked.isNull());
        EXPECT_NE(picked, beforePick) << "the photo is the tool's";
        ASSERT_TRUE(tapAll(tool, c.again));
        EXPECT_EQ(toolPicture(tool), picked);
        EXPECT_EQ(tool->dstrc, window);
    }
}
