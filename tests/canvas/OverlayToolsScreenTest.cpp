#include "app/AppFactories.h"
#include "canvas/LogoPlacement.h"
#include "canvas/VideoFrameTool.h"
#include "canvas/VideoLogoTool.h"
#include "canvas/VideoVIPTool.h"
#include "canvas/WindowScan.h"
#include "editor/QKButtonItem.h"
#include "editor/QKTabBar.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/Paths.h"
#include "platform/core/QtGeometry.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "platform/media/PlayerLayerWidget.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/ClipFixtures.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/MainScreenInput.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace canvasuser;

namespace {

QImage bundlePicture(const QString &name)
{
    return QImage(core::resourcesDirectory() + QStringLiteral("/frame.bundle/") + name);
}

// The render size of the item the player plays.
core::Size playedRenderSize(MainScreenUser &user)
{
    const auto &item = user.screen->vview()->player()->currentItem();
    if (!item || !item->videoComposition())
        return {};
    return item->videoComposition()->renderSize;
}

// Waits for a played frame of a render of `size`, which the player makes at the size its layer
// shows it, and answers the colour at the render's point `at`, or an invalid colour.
QColor playedColourAt(MainScreenUser &user, QSize size, QPoint at)
{
    const media::PlayerLayerWidget *layer = user.screen->vview()->layer();
    const QSize shown
        = core::scaledDownInto(size, (QSizeF(layer->size()) * layer->devicePixelRatioF()).toSize());
    QImage frame;
    testsupport::runEventsUntil([&] {
        frame = user.played();
        return frame.size() == shown;
    });
    const QPoint scaled(
        at.x() * shown.width() / size.width(), at.y() * shown.height() / size.height());
    return frame.size() == shown ? meanColour(frame, scaled) : QColor();
}

const QColor kBlue(0, 0, 255);

// A place in a picture by thirds: 0 left (or top), 1 middle, 2 right (or bottom).
struct Third {
    int column = -1;
    int row = -1;
    bool operator==(const Third &other) const { return column == other.column && row == other.row; }
};

std::ostream &operator<<(std::ostream &out, const Third &t)
{
    return out << "(column " << t.column << ", row " << t.row << ")";
}

int thirdOf(double share)
{
    return share < 0.4 ? 0 : (share > 0.6 ? 2 : 1);
}

// The third of `area` in which the pixels `picked` out lie, by their centroid; no place when
// none does.
Third thirdOfPixels(
    const QImage &picture, const QRect &area, const std::function<bool(QRgb)> &picked)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picked(picture.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    if (n == 0)
        return {};
    return {thirdOf((sx / n - area.left() + 0.5) / area.width()),
        thirdOf((sy / n - area.top() + 0.5) / area.height())};
}

bool white(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// Where a position icon, as the window shows it at `icon`, puts its logo: the white mark
// inside the white outline of the canvas it draws.
Third markOfIcon(const QImage &window, const QRect &icon)
{
    QRect outline;
    for (int y = icon.top(); y <= icon.bottom(); ++y) {
        for (int x = icon.left(); x <= icon.right(); ++x) {
            if (white(window.pixel(x, y)))
                outline |= QRect(x, y, 1, 1);
        }
    }
    if (outline.width() < 10 || outline.height() < 10)
        return {};
    // Inside the outline's lines.
    const int line = outline.width() / 8;
    const QRect inside = outline.adjusted(line, line, -line, -line);
    return thirdOfPixels(window, inside, white);
}

} // namespace

// A frame chosen with a tap lies over the video: the history holds its command with the
// frame's window, the play item is the frame's size, the player shows the frame above a video
// that fills the window, and undo takes it away.
TEST(OverlayToolsScreen, AFrameChosenAndAppliedFramesThePlayedVideo)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
    const core::Size bare = playedRenderSize(user);
    auto *tool = qobject_cast<VideoFrameTool *>(openTool(user, sheetEntry("Frame")));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->imageind, 0);
    ASSERT_TRUE(tapEntry(tool, 3));
    EXPECT_EQ(tool->imageind, 3);
    ASSERT_TRUE(user.tapApply());

    const QImage frame = bundlePicture(QStringLiteral("frame004.png"));
    ASSERT_FALSE(frame.isNull());
    ASSERT_EQ(user.screen->cmd()->cmdlist.size(), 1u);
    const std::shared_ptr<EditCmd> cmd = user.screen->cmd()->cmdlist.back();
    EXPECT_EQ(cmd->cmdtype, EditCmd::kCanvas);
    EXPECT_EQ(cmd->subtype, 2);
    EXPECT_EQ(cmd->imageind, 3);
    EXPECT_EQ(cmd->watermark.size(), frame.size());
    EXPECT_EQ(cmd->waterrect, scanAlphaWindow(frame));

    EXPECT_EQ(playedRenderSize(user), (core::Size{960, 720}));
    ASSERT_NE(user.screen->vview()->shapelayer, nullptr);
    EXPECT_EQ(user.screen->vview()->shapelayer->image().size(), frame.size());
    const core::Rect window = cmd->waterrect;
    const QColor inside
        = playedColourAt(user, {960, 720}, QPoint(int(window.midX()), int(window.midY())));
    EXPECT_TRUE(closeColours(inside, kBlue, 40)) << inside.name().toStdString();

    // The export shows the frame around the window and the video inside it.
    const QString file = exportVideo(user);
    ASSERT_EQ(videoSize(file), QSize(960, 720));
    const QImage exported = testsupport::frameAt(file, {960, 720}, 0.5);
    ASSERT_FALSE(exported.isNull());
    EXPECT_TRUE(closeColours(
        meanColour(exported, QPoint(int(window.midX()), int(window.midY()))), kBlue, 40));
    for (const QPoint &border : {QPoint(20, 20), QPoint(940, 360), QPoint(480, 700)}) {
        SCOPED_TRACE(testing::Message() << border.x() << "," << border.y());
        EXPECT_TRUE(closeColours(meanColour(exported, border), meanColour(frame, border), 24));
    }

    ASSERT_TRUE(user.tapUndo());
    EXPECT_TRUE(user.screen->cmd()->cmdlist.empty());
    EXPECT_EQ(playedRenderSize(user), bare);
    EXPECT_EQ(user.screen->vview()->shapelayer, nullptr);
    const QString undone = exportVideo(user);
    EXPECT_EQ(videoSize(undone), QSize(int(bare.width), int(bare.height)));
}

// The video-in-photo bar offers every scene, the last one too; the scene is applied with its
// window, played and exported around the video, and reopening the tool comes back to it.
TEST(OverlayToolsScreen, TheLastSceneIsOfferedAppliedAndRestored)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
    auto *tool = qobject_cast<VideoVIPTool *>(openTool(user, sheetEntry("Video in Photo")));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->imageind, 1);
    ASSERT_TRUE(tapEntry(tool, 19));
    EXPECT_EQ(tool->imageind, 19);
    ASSERT_TRUE(user.tapApply());

    const QImage scene = bundlePicture(QStringLiteral("vip019.png"));
    const std::shared_ptr<EditCmd> cmd = user.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->subtype, 3);
    EXPECT_EQ(cmd->imageind, 19);
    EXPECT_EQ(cmd->watermark.size(), scene.size());
    EXPECT_EQ(cmd->waterrect, scanAlphaWindow(scene));
    EXPECT_EQ(playedRenderSize(user), (core::Size{double(scene.width()), double(scene.height())}));
    ASSERT_NE(user.screen->vview()->shapelayer, nullptr);
    const core::Rect window = cmd->waterrect;
    const QColor inside
        = playedColourAt(user, scene.size(), QPoint(int(window.midX()), int(window.midY())));
    EXPECT_TRUE(closeColours(inside, kBlue, 40)) << inside.name().toStdString();

    // The export shows the scene around its window and the video inside it.
    const QString file = exportVideo(user);
    ASSERT_EQ(videoSize(file), scene.size());
    const QImage exported = testsupport::frameAt(file, scene.size(), 0.5);
    ASSERT_FALSE(exported.isNull());
    EXPECT_TRUE(closeColours(
        meanColour(exported, QPoint(int(window.midX()), int(window.midY()))), kBlue, 40));
    const QPoint corner(8, 8);
    EXPECT_TRUE(closeColours(meanColour(exported, corner), meanColour(scene, corner), 24));

    tool = qobject_cast<VideoVIPTool *>(openTool(user, sheetEntry("Video in Photo")));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->imageind, 19);
    EXPECT_EQ(tool->bars().front()->curItem, 19);
}

// A sticker placed with taps on the four bars: the logo command carries the choices and a
// picture of the video's size with the sticker at its corner; on a frame's canvas the logo
// picture takes the canvas's size. Undo removes the logo from play.
TEST(OverlayToolsScreen, AStickerLogoLiesAtItsCornerOfTheVideoOrTheCanvas)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
    const core::Size bare = playedRenderSize(user);
    auto *tool = qobject_cast<VideoLogoTool *>(openTool(user, sheetEntry("Logo")));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->imageind, 1);
    EXPECT_EQ(tool->i4ind, 2);
    ASSERT_TRUE(tapEntry(tool, 5));
    ASSERT_TRUE(tapSegment(tool, 1));
    ASSERT_TRUE(tapEntry(tool, 1)); // bottom right
    ASSERT_TRUE(tapSegment(tool, 2));
    ASSERT_TRUE(tapEntry(tool, 7)); // 40 %
    ASSERT_TRUE(tapSegment(tool, 3));
    ASSERT_TRUE(tapEntry(tool, 1)); // 10 %
    // The open tool's still has the video's size; a closed tool keeps none.
    const QSize video = user.screen->preview().size();
    ASSERT_TRUE(user.tapApply());

    std::shared_ptr<EditCmd> logo = user.screen->cmd()->lastCmdofType(EditCmd::kLogo);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->cmdtype, EditCmd::kLogo);
    EXPECT_EQ(logo->imageind, 5);
    EXPECT_EQ(logo->ratioind, 1);
    EXPECT_EQ(logo->styleind, 7);
    EXPECT_EQ(logo->shapeind, 1);
    ASSERT_FALSE(video.isEmpty());
    ASSERT_EQ(logo->watermark.size(), video);
    const core::Rect at
        = logoPlacement({double(video.width()), double(video.height())}, {128, 128}, 1, 7, 1);
    EXPECT_GT(qAlpha(logo->watermark.pixel(int(at.midX()), int(at.midY()))), 200);
    EXPECT_EQ(qAlpha(logo->watermark.pixel(0, 0)), 0);
    EXPECT_EQ(playedRenderSize(user), bare);
    ASSERT_NE(user.screen->vview()->waterlayer, nullptr);
    // The export carries the sticker at its corner over the blue video.
    const QString file = exportVideo(user);
    const QSize size(int(bare.width), int(bare.height));
    ASSERT_EQ(videoSize(file), size);
    const QImage exported = testsupport::frameAt(file, size, 0.5);
    ASSERT_FALSE(exported.isNull());
    const double scale = double(size.width()) / video.width();
    EXPECT_FALSE(closeColours(
        meanColour(exported, QPoint(int(at.midX() * scale), int(at.midY() * scale)), 4), kBlue, 60))
        << "no sticker";
    EXPECT_TRUE(closeColours(meanColour(exported, {20, 20}), kBlue, 40));

    // On a frame the logo follows the canvas.
    auto *frameTool = qobject_cast<VideoFrameTool *>(openTool(user, sheetEntry("Frame")));
    ASSERT_NE(frameTool, nullptr);
    ASSERT_TRUE(user.tapApply());
    tool = qobject_cast<VideoLogoTool *>(openTool(user, sheetEntry("Logo")));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->imageind, 5) << "the last logo's choices come back";
    EXPECT_EQ(tool->i3ind, 1);
    ASSERT_TRUE(user.tapApply());
    logo = user.screen->cmd()->lastCmdofType(EditCmd::kLogo);
    const QImage frame = bundlePicture(QStringLiteral("frame001.png"));
    ASSERT_EQ(logo->watermark.size(), frame.size());
    const core::Rect onCanvas
        = logoPlacement({double(frame.width()), double(frame.height())}, {128, 128}, 1, 7, 1);
    EXPECT_GT(qAlpha(logo->watermark.pixel(int(onCanvas.midX()), int(onCanvas.midY()))), 200);
    EXPECT_EQ(playedRenderSize(user), (core::Size{double(frame.width()), double(frame.height())}));
    ASSERT_NE(user.screen->vview()->waterlayer, nullptr);
    ASSERT_NE(user.screen->vview()->shapelayer, nullptr);

    ASSERT_TRUE(user.tapUndo());
    EXPECT_NE(user.screen->vview()->waterlayer, nullptr) << "the first logo is back";
    ASSERT_TRUE(user.tapUndo());
    ASSERT_TRUE(user.tapUndo());
    EXPECT_EQ(user.screen->vview()->waterlayer, nullptr);
    EXPECT_EQ(playedRenderSize(user), bare);
}

// Each tool open over the sample, as a user sees it.
TEST(OverlayToolsScreen, ScreenshotsOfEachToolOverTheSample)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(core::resourcePath(QStringLiteral("sample.mp4"))));
    for (const char *title : {"Frame", "Logo", "Video in Photo"}) {
        CanvasToolFrame *tool = openTool(user, sheetEntry(title));
        ASSERT_NE(tool, nullptr) << title;
        const QString name = QString::fromLatin1(title).toLower().replace(' ', '-') + "-tool.png";
        EXPECT_TRUE(testsupport::saveScreenshot(user.window, name));
        ASSERT_TRUE(tapBarItem(
            user.screen->bar(), user.screen->bar()->topItem()->leftBarButtonItem())); // Cancel
        EXPECT_TRUE(user.screen->cmd()->cmdlist.empty());
    }
}

// A shape canvas with a sticker logo on it, exported: the sticker lies over the canvas at its
// corner, at the canvas's size. The exported frame is kept as a screenshot.
TEST(OverlayToolsScreen, AnExportedShapeCanvasCarriesTheStickerLogo)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(core::resourcePath(QStringLiteral("sample.mp4"))));
    ASSERT_NE(openTool(user, sheetEntry("Shape")), nullptr);
    ASSERT_TRUE(user.tapApply());
    ASSERT_NE(openTool(user, sheetEntry("Logo")), nullptr);
    ASSERT_TRUE(user.tapApply());
    const std::shared_ptr<EditCmd> canvas = user.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
    const std::shared_ptr<EditCmd> logo = user.screen->cmd()->lastCmdofType(EditCmd::kLogo);
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(logo, nullptr);
    const QSize size = canvas->watermark.size();
    ASSERT_EQ(logo->watermark.size(), size);

    const QString file = exportVideo(user);
    ASSERT_EQ(videoSize(file), size);
    const QImage exported = testsupport::frameAt(file, size, 0.5);
    ASSERT_FALSE(exported.isNull());
    exported.save(QDir(testsupport::screenshotFolder()).filePath("exported-shape-and-sticker.png"));
    // The first sticker, top right at 15 % with a 5 % margin.
    const core::Rect at
        = logoPlacement({double(size.width()), double(size.height())}, {128, 128}, 0, 2, 0);
    const QPoint centre(int(at.midX()), int(at.midY()));
    EXPECT_TRUE(closeColours(meanColour(exported, centre, 4),
        meanColour(logo->watermark.convertToFormat(QImage::Format_RGB32), centre, 4), 40));
    EXPECT_FALSE(closeColours(meanColour(exported, centre, 4),
        meanColour(canvas->watermark.convertToFormat(QImage::Format_RGB32), centre, 4), 20))
        << "the canvas shows where the sticker should be";
}

namespace {

// What the window shows of `view`, at the view's size in points.
QImage windowPictureOf(MainScreenUser &user, const QWidget *view)
{
    const QImage window = user.window->grab().toImage();
    const qreal scale = window.devicePixelRatio();
    const QRect shown(view->mapTo(user.window, QPoint(0, 0)), view->size());
    return window
        .copy(QRectF(QPointF(shown.topLeft()) * scale, QSizeF(shown.size()) * scale).toRect())
        .scaled(view->size());
}

// Compares, at window coordinates, what the paused screen shows with what it shows playing:
// the logo's middle and points all over the canvas.
void expectPausedAsPlayed(MainScreenUser &user)
{
    SLVideoView *view = user.screen->vview();
    ASSERT_NE(view->shapelayer, nullptr);
    ASSERT_NE(view->waterlayer, nullptr);
    ASSERT_FALSE(view->isPlaying());
    // Below the play badge, which only the paused screen shows.
    const QPoint video(view->width() / 2, view->height() / 2 + 45);
    QImage paused;
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        paused = windowPictureOf(user, view);
        return closeColours(meanColour(paused, video), Qt::red, 40);
    })) << "the paused screen never showed the red video";

    const media::Player *player = view->player();
    const long long before = player->framesShown();
    ASSERT_TRUE(user.tapPlayer());
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return view->isPlaying() && player->framesShown() > before + 1; },
        testsupport::kFrameWaitMs));
    const QImage playing = windowPictureOf(user, view);
    ASSERT_TRUE(user.tapPlayer());

    // The logo's middle, and points all over the canvas.
    const QRect logoView = view->waterlayer->geometry();
    const QSize logoSize = user.screen->cmd()->lastCmdofType(EditCmd::kLogo)->watermark.size();
    const core::Rect logo
        = logoPlacement({double(logoSize.width()), double(logoSize.height())}, {128, 128}, 0, 2, 0);
    std::vector<QPoint> points{logoView.topLeft()
        + QPoint(int(logo.midX() * logoView.width() / logoSize.width()),
            int(logo.midY() * logoView.height() / logoSize.height()))};
    const QRect canvas = view->shapelayer->geometry();
    for (int row = 1; row < 6; ++row) {
        for (int column = 1; column < 6; ++column) {
            if (row != 3 || column != 3) // the play badge
                points.push_back(canvas.topLeft()
                    + QPoint(canvas.width() * column / 6, canvas.height() * row / 6));
        }
    }
    for (const QPoint &point : points) {
        SCOPED_TRACE(testing::Message() << "at " << point.x() << ", " << point.y());
        EXPECT_TRUE(closeColours(meanColour(paused, point, 6), meanColour(playing, point, 6), 40));
    }
}

} // namespace

// Paused and playing, the main screen shows one picture under a canvas and a logo: the canvas's
// background and the logo lie over the paused frame as they lie over the played ones.
TEST(OverlayToolsScreen, PausedAndPlayingShowTheCanvasAndTheLogoAlike)
{
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString clip = testsupport::pictureClip(QStringLiteral("red-ten-seconds"), red, 10);
    for (const int canvasEntry : {kCanvasEntry, kShapeEntry}) {
        SCOPED_TRACE(canvasEntry == kCanvasEntry ? "square canvas" : "shape canvas");
        MainScreenUser user(appFactories());
        ASSERT_TRUE(user.load(clip));
        ASSERT_NE(openTool(user, canvasEntry), nullptr);
        ASSERT_TRUE(user.tapApply());
        ASSERT_NE(openTool(user, sheetEntry("Logo")), nullptr);
        ASSERT_TRUE(user.tapApply());
        ASSERT_NO_FATAL_FAILURE(expectPausedAsPlayed(user));
    }
}

// Each icon of the logo tool's position bar, as the window shows it, points where a tap on it
// puts the logo over the video: top right, bottom right, top left, bottom left and centre.
TEST(LogoPositionIcons, EachIconShowsWhereItsLogoGoes)
{
    MainScreenUser user(appFactories());
    ASSERT_TRUE(user.load(testsupport::solidColour("blue")));
    auto *tool = qobject_cast<VideoLogoTool *>(openTool(user, sheetEntry("Logo")));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapSegment(tool, 1));
    QKTabBar *positions = tool->bars()[1];

    const struct {
        long long tag;
        Third place;
    } cases[] = {{0, {2, 0}}, {1, {2, 2}}, {2, {0, 0}}, {3, {0, 2}}, {4, {1, 1}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        QKButtonItem *button = itemBarButton(positions, c.tag);
        ASSERT_NE(button, nullptr);
        const QRect icon(
            button->imageview->mapTo(user.window, QPoint(0, 0)), button->imageview->size());
        EXPECT_EQ(markOfIcon(user.window->grab().toImage(), icon), c.place) << "the icon";

        ASSERT_TRUE(tapItemBar(positions, c.tag));
        const QImage shown = user.window->grab().toImage();
        const QRect video(tool->overimg->mapTo(user.window, QPoint(0, 0)), tool->overimg->size());
        const Third logo = thirdOfPixels(shown, video, [](QRgb pixel) {
            return qRed(pixel) > 80 || qGreen(pixel) > 80 || qBlue(pixel) < 170;
        });
        EXPECT_EQ(logo, c.place) << "the logo";
    }
}
