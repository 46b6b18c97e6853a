#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"
#include "engine/EditCmd.h"
#include "engine/ORVGLView.h"
#include "engine/OverCache.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/RatingPrompt.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Mean of `measure` over the pixels of `area` in `image`.
double meanOver(
    const QImage &image, const QRect &area, const std::function<double(QColor)> &measure)
{
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += measure(image.pixelColor(x, y));
            ++count;
        }
    }
    return count ? sum / count : 0;
}

double luma(QColor c)
{
    return qGray(c.rgb());
}

double saturation(QColor c)
{
    return c.hsvSaturationF();
}

// Where the GL view draws the frame: the frame fitted into the view's pixels, a little inset so
// the filtered edge between picture and background stays out.
QRect pictureArea(const ORVGLView *view, const QImage &frame)
{
    const QImage shown = view->presentedImage();
    const core::Rect fit
        = ORVGLView::getrc_sc({{0, 0}, {double(shown.width()), double(shown.height())}},
            {double(frame.width()), double(frame.height())});
    return core::toQRectF(fit).toAlignedRect().adjusted(3, 3, -3, -3);
}

struct RecordCase {
    const char *name;
    std::function<void(ColorParam &)> edit;
    std::function<double(QColor)> measure;
    // How far the filtered picture's mean must lie above (positive) or below (negative) the
    // unfiltered frame's.
    double change;
};

class PlaybackColourTest : public ::testing::TestWithParam<RecordCase> {
protected:
    PlaybackColourTest()
    {
        ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
        delegate.application_didFinishLaunchingWithOptions(qApp, {});
        screen = delegate.mainViewController();
    }

    AppDelegate delegate;
    CaptureViewController *screen = nullptr;
};

} // namespace

TEST_P(PlaybackColourTest, PlayingShowsEveryFrameThroughTheRecord)
{
    const RecordCase &record = GetParam();
    media::Player *player = screen->vview()->player();
    ORVGLView *glView = screen->glView();
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return player->framesShown() > 0; }, testsupport::kFrameWaitMs));

    auto command = std::make_shared<EditCmd>();
    command->cmdtype = EditCmd::kColor;
    record.edit(command->cp);
    screen->doCmd(command);
    ASSERT_GT(screen->frameFilterCount(), 0u);
    player = screen->vview()->player();
    const QImage pausedPicture = glView->presentedImage();

    ASSERT_TRUE(userinput::tap(screen->vview())); // a tap on the paused player plays it
    EXPECT_TRUE(glView->isHidden()) << "the player layer shows the frames while playing";
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return player->currentTime().seconds() > 1.0; }, testsupport::kFrameWaitMs));
    ASSERT_TRUE(screen->vview()->isPlaying());

    // The newest frame as it came from the source, and what the GL view and the player layer
    // show of the frames around it; the sample's moving parts are small, so one frame more or
    // less hardly moves the means.
    const QImage unfiltered = OverCache::sharedCache()->getImage();
    const QImage drawn = glView->presentedImage();
    const QImage played = player->currentFrame();
    ASSERT_FALSE(unfiltered.isNull());
    EXPECT_NE(drawn, pausedPicture) << "the GL view stopped following the frames";

    const double before = meanOver(unfiltered, unfiltered.rect(), record.measure);
    const double inView = meanOver(drawn, pictureArea(glView, unfiltered), record.measure);
    const double onLayer = meanOver(played, played.rect(), record.measure);
    for (const auto &[where, after] :
        {std::pair{"GL view", inView}, std::pair{"player", onLayer}}) {
        if (record.change > 0)
            EXPECT_GT(after, before + record.change) << where;
        else
            EXPECT_LT(after, before + record.change) << where;
    }

    ASSERT_TRUE(userinput::tap(screen->vview()));
    EXPECT_FALSE(screen->vview()->isPlaying());
    EXPECT_FALSE(glView->isHidden()) << "a paused player shows the GL view";
}

INSTANTIATE_TEST_SUITE_P(Records, PlaybackColourTest,
    ::testing::Values(RecordCase{"Brighter", [](ColorParam &p) { p.bri = 0.4f; }, luma, 20},
        RecordCase{"Darker", [](ColorParam &p) { p.bri = -0.5f; }, luma, -30},
        RecordCase{"Desaturated", [](ColorParam &p) { p.sat = -1; }, saturation, -0.3},
        RecordCase{"KeepNoColour", [](ColorParam &p) { p.bcolor = 1; }, saturation, -0.3}),
    [](const ::testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });
