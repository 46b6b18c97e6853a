/*
 * Checks how the trim screen looks: where each view stands on several device sizes, the titles,
 * tint and images of its bars and segmented control, and what a video and a sound asset each show.
 * A screenshot of both is saved. DeviceGuard makes a device current for one case and puts the
 * previous one back. frame() and points() turn views and rounded rectangles into comparable
 * QRects.
 */
#include "editor/SLVideoView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageSegmentedControl.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhoneWindow.h"
#include "screens/trim/TCScrubber.h"
#include "screens/trim/TCScrubberSimple.h"
#include "tests/ClipFixtures.h"
#include "tests/Screenshots.h"
#include "tests/SoundFixtures.h"
#include "tests/UserInput.h"
#include "tests/screens/trim/TrimFixtures.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

using trimtest::TrimScreenHost;

namespace {

// Keeps a copy of the device that was current and makes the given one current for the guard's
// lifetime.
class DeviceGuard {
public:
    explicit DeviceGuard(const ui::Device &device)
        : m_before(ui::Device::current())
    {
        ui::Device::setCurrent(device);
    }
    // Runs on leaving the scope even after a failed ASSERT, so a later test never sees the case's
    // device.
    ~DeviceGuard() { ui::Device::setCurrent(m_before); }

private:
    ui::Device m_before;
};

// A null view yields an empty rectangle, so the comparison fails instead of dereferencing null.
QRect frame(const QWidget *view)
{
    return view ? view->geometry() : QRect();
}

// A frame in points as a view takes it: each value rounded.
QRect points(double x, double y, double w, double h)
{
    // With w = 375, w / 2 - 40 = 147.5, which toRect rounds to 148.
    return QRectF(x, y, w, h).toRect();
}

} // namespace

TEST(TrimScreenLook, ViewsStandWhereTheDeviceSays)
{
    struct Case {
        const char *name;
        ui::Device device;
        int y; // the filmstrip's top
        int playerHeight;
    } cases[] = {
        {"phone of class 2", {"phone", {375, 667}, false, 1}, 400, 375 - 110},
        {"phone of class 3", {"phone", {375, 667}, false, 2}, 400, 375 - 20},
        {"short phone of class 1", {"small", {320, 480}, false, 1}, 310, 320 - 20},
        {"short phone of class 2", {"small", {320, 480}, false, 2}, 310, 320 - 110},
        {"pad", {"pad", {768, 1024}, true, 2}, 848, 768 - 20},
    };
    // The player's height follows the device's class, not just its size: the 375 x 667 phone gives
    // width - 110 in class 2 and width - 20 in class 3.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The guard is declared before the host, so the host and its screen are destroyed while
        // the case's device is still current.
        DeviceGuard device(c.device);
        const double w = c.device.bounds.width;
        // Every control below is placed from the filmstrip's top y: the buttons 40 above it, the
        // length text 60 above, the labels and side images 90 below.
        const int y = c.y;
        TrimScreenHost host(media::Asset::fromFile(testsupport::solidColour("red")));
        TrimViewController *screen = host.screen();
        // The screen's view lies under the 44-point navigation bar.
        EXPECT_EQ(screen->view()->geometry(), points(0, 44, w, c.device.bounds.height - 44));
        EXPECT_EQ(frame(screen->vview()), points(0, 44, w, c.playerHeight));
        EXPECT_EQ(frame(screen->sc()), points(0, 0, w, 44));
        EXPECT_EQ(frame(screen->rub()), points(0, y, w, 84));
        EXPECT_EQ(frame(screen->btnl()), points(20, y - 40, 90, 30));
        EXPECT_EQ(frame(screen->btnr()), points(w - 110, y - 40, 90, 30));
        EXPECT_EQ(frame(screen->textk()), points(w / 2 - 40, y - 60, 80, 30));
        EXPECT_EQ(frame(screen->textl()), points(20, y + 90, 80, 30));
        EXPECT_EQ(frame(screen->textc()), points(w / 2 - 40, y + 90, 80, 30));
        EXPECT_EQ(frame(screen->textr()), points(w - 100, y + 90, 80, 30));
        EXPECT_EQ(frame(screen->imagel()), points(10, y + 90, 10, 30));
        EXPECT_EQ(frame(screen->imager()), points(w - 20, y + 90, 10, 30));
        EXPECT_EQ(frame(screen->imagec()), points(w / 2 - 50, y - 25, 100, 110));
        // The filmstrip lies beneath every other view; the labels fit on the screen.
        EXPECT_EQ(screen->view()->children().indexOf(screen->rub()), 0);
        // The labels end at y + 90 + 30, which must fit inside the screen's view: 430 of 623 on
        // the 375 x 667 phone.
        EXPECT_LE(y + 120, screen->view()->height());
        EXPECT_EQ(screen->seg()->size(), QSize(70, 25));
        EXPECT_EQ(screen->navigationItem()->titleView(), screen->seg());
        EXPECT_TRUE(userinput::reachable(screen->seg()));
        EXPECT_TRUE(userinput::reachable(screen->btnl()));
        EXPECT_TRUE(userinput::reachable(screen->btnr()));
        EXPECT_TRUE(userinput::reachable(screen->playButton()));
    }
}

TEST(TrimScreenLook, TheBarsCarryTheTitlesAndColoursOfTheScreen)
{
    TrimScreenHost host(media::Asset::fromFile(testsupport::solidColour("red")));
    TrimViewController *screen = host.screen();
    EXPECT_EQ(screen->cancelItem()->title(), QStringLiteral("Cancel"));
    EXPECT_EQ(screen->applyItem()->title(), QStringLiteral("Apply"));
    EXPECT_EQ(screen->applyItem()->tintColor(), ui::palette::skyBlue());
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem(), screen->cancelItem());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), screen->applyItem());
    EXPECT_EQ(screen->btnl()->title(), QStringLiteral("Start here"));
    EXPECT_EQ(screen->btnr()->title(), QStringLiteral("End here"));
    ui::ImageSegmentedControl *seg = screen->seg();
    EXPECT_EQ(seg->count(), 2);
    EXPECT_FALSE(seg->imageAt(0).isNull());
    EXPECT_FALSE(seg->imageAt(1).isNull());
    EXPECT_NE(seg->imageAt(0), seg->imageAt(1));
    // The screen opens on segment 0, the keep mode.
    EXPECT_EQ(seg->selectedSegmentIndex(), 0);
}

TEST(TrimScreenLook, AVideoShowsItsThumbnailsInBothScrubbers)
{
    TrimScreenHost host(media::Asset::fromFile(testsupport::barsWithTone()));
    // settled() waits for both scrubbers' thumbnails and a shown frame before the views are
    // checked and the screenshot is taken.
    ASSERT_TRUE(host.settled());
    TrimViewController *screen = host.screen();
    EXPECT_EQ(screen->sc()->waveformView(), nullptr);
    // ua stays null for a video; for a sound it holds the artwork.
    EXPECT_EQ(screen->vview()->ua, nullptr);
    ASSERT_TRUE(testsupport::saveScreenshot(host.window(), "trim-screen-video.png"));
    const QString path = QDir(testsupport::screenshotFolder()).filePath("trim-screen-video.png");
    const QImage shot(path);
    // The saved shot is in device pixels; dividing by its pixel ratio gives the window's size in
    // points.
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), host.window()->size());
}

TEST(TrimScreenLook, ASoundShowsItsWaveformAndArtwork)
{
    QImage art(120, 120, QImage::Format_RGB32);
    art.fill(QColor(200, 40, 40));
    TrimScreenHost host(media::Asset::fromFile(testsupport::swellingTone()),
        [art](TrimViewController &screen) { screen.img = art; });
    ASSERT_TRUE(host.settled());
    TrimViewController *screen = host.screen();
    ASSERT_NE(screen->vview()->ua, nullptr);
    EXPECT_EQ(screen->vview()->ua->image(), art);
    ASSERT_NE(screen->sc()->waveformView(), nullptr);
    ASSERT_NE(screen->rub()->waveformView(), nullptr);
    // The swelling tone gets eight filmstrip slots.
    EXPECT_EQ(screen->rub()->thumbnailTimes().size(), 8u);
    ASSERT_TRUE(testsupport::saveScreenshot(host.window(), "trim-screen-sound.png"));
    const QString path = QDir(testsupport::screenshotFolder()).filePath("trim-screen-sound.png");
    EXPECT_TRUE(QFile::exists(path));
}
