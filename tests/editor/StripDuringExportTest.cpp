#include "editor/ProgressHUD.h"
#include "editor/VScrubber.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/HudView.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/editor/ShareFixture.h"
#include "tests/editor/StripThumbnails.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Thirty seconds of large moving pictures: the strip takes seconds to decode them for its
// thumbnails, so it is still filling in when a user reaches Share.
QString slowStripClip()
{
    return testsupport::ffmpegClip("slow-strip.mp4", {"testsrc2=size=1280x720:rate=30"},
        {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-t", "30"});
}

struct HowItEnds {
    const char *name;
    ShareTarget target; // Vine exports the first 6 s at 480 x 480, Photos the whole clip
    bool cancelled; // by the HUD's Cancel
};

class StripDuringExport : public testing::TestWithParam<HowItEnds> {};

} // namespace

// The strip waits while an export runs and, once the export is over however it ended, fills
// in the thumbnails it still lacked, each in its place once.
TEST_P(StripDuringExport, TheStripFillsInOnceTheExportIsOver)
{
    MainScreenUser user;
    const QString clip = slowStripClip();
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_TRUE(user.load(clip));
    const VScrubber &strip = *user.screen->sc();

    ASSERT_TRUE(user.chooseShare(GetParam().target));
    ui::HudView *hud = ProgressHUD::sharedHUD();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return hud->isShown(); }));
    const size_t placed = thumbnails(strip).size();
    ASSERT_LT(placed, size_t(strip.N)) << "the strip was complete before the export began";
    if (GetParam().cancelled) {
        ASSERT_TRUE(userinput::tap(hud->cancelButton()));
    }

    bool placedWhileExporting = false;
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] {
            const bool over = user.screen->exportSession()->status()
                >= media::ExportSession::Status::Completed;
            placedWhileExporting |= !over && thumbnails(strip).size() != placed;
            return over && !hud->isVisible();
        },
        120000));
    EXPECT_EQ(user.screen->exportSession()->status(),
        GetParam().cancelled ? media::ExportSession::Status::Cancelled
                             : media::ExportSession::Status::Completed);
    EXPECT_FALSE(placedWhileExporting);
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return strip.dcount() == 0 && thumbnails(strip).size() >= size_t(strip.N); },
        60000));
    EXPECT_TRUE(fillsEverySlotOnce(strip));
}

INSTANTIATE_TEST_SUITE_P(HowTheExportEnds, StripDuringExport,
    testing::Values(HowItEnds{"completed", kVine, false}, HowItEnds{"cancelled", kPhotos, true}),
    [](const auto &info) { return std::string(info.param.name); });
