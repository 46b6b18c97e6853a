#include "canvas/VideoFrameTool.h"
#include "canvas/VideoLogoTool.h"
#include "canvas/VideoShapeTool.h"
#include "canvas/VideoSquareTool.h"
#include "canvas/VideoVIPTool.h"
#include "engine/EditCmdHistory.h"
#include "geometry/VideoRegionCropTool.h"
#include "geometry/VideoRotateTool.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/Button.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/geometry/GeometryInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/TrimOnScreen.h"

#include <gtest/gtest.h>

using testsupport::meanDifference;

// A canvas, a frame or a logo meeting a later or earlier trim, turn or crop: the exported
// picture is the one the tools showed, and applying a reopened canvas unchanged changes
// nothing.

namespace {

const QSize kCanvas(720, 720);

// The quadrant picture (red, green / blue, yellow) as a clip long enough to trim.
QString longQuadrantClip()
{
    return testsupport::pictureClip(QStringLiteral("quadrants-8s"), quadrantPicture(), 8);
}

// Taps "Tools", then the sheet's entry `title`; the canvas tool it opened once its panel is
// in reach, or null.
template <class Tool> Tool *openOverlayTool(MainScreenHost &host, const char *title)
{
    auto *tool = dynamic_cast<Tool *>(host.chooseTool(QString::fromLatin1(title)));
    if (tool && !testsupport::runEventsUntil([tool] { return userinput::reachable(tool->seg); }))
        return nullptr;
    return tool;
}

bool tapPanelButton(QWidget *panel, const char *name)
{
    auto *button = panel ? panel->findChild<ui::Button *>(QString::fromLatin1(name)) : nullptr;
    return button && userinput::tap(button);
}

// Turns the picture a quarter to the left with the Rotate tool.
bool turnLeft(MainScreenHost &host)
{
    auto *tool = dynamic_cast<VideoRotateTool *>(host.chooseTool(QStringLiteral("Rotate")));
    if (!tool || !tapPanelButton(tool->panel1, "rotatel"))
        return false;
    host.apply();
    return host.screen->cmd()->lastCmdofType(EditCmd::kTransform) != nullptr;
}

// Crops the picture to its centred 1:1 square with the Crop tool.
bool cropSquare(MainScreenHost &host)
{
    auto *tool = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    if (!tool || !tapItemBar(tool->tabbar, 2)) // "1:1"
        return false;
    host.apply();
    return host.screen->cmd()->lastCmdofType(EditCmd::kCrop) != nullptr;
}

// Applies the canvas tool with its first choice: 1:1, Fit, the first texture.
bool applyCanvas(MainScreenHost &host)
{
    if (!openOverlayTool<VideoSquareTool>(host, "Canvas"))
        return false;
    host.apply();
    return host.screen->cmd()->lastCmdofType(EditCmd::kCanvas) != nullptr;
}

// What the open tool's overlay shows in the window.
QImage shownOverlay(const CanvasToolFrame *tool)
{
    QWidget *overlay = tool->overimg;
    QWidget *window = overlay->window();
    return window->grab(QRect(overlay->mapTo(window, QPoint(0, 0)), overlay->size())).toImage();
}

// A tool's overlay as shown against an exported frame brought to its size.
double previewAgainst(const QImage &preview, const QImage &exported)
{
    return meanDifference(
        preview, exported.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The bounding box of the pixels inside `area` that are not near `background`.
QRect boxOfOthers(const QImage &frame, const QRect &area, const QColor &background)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!coloursNear(frame.pixelColor(x, y), background, 80))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The four quarters of the quadrant picture as a placement shows them, from the top left
// along rows.
struct Quarters {
    QColor topLeft, topRight, bottomLeft, bottomRight;
};
const Quarters kUpright{Qt::red, Qt::green, Qt::blue, Qt::yellow};
const Quarters kTurnedLeft{Qt::green, Qt::yellow, Qt::red, Qt::blue};

// Where the quarters inside `window` of a canvas frame of kCanvas's size differ from
// `quarters`, each probed 40 pixels in from its corner of the window; empty when none does.
std::string quartersMismatch(
    const QImage &frame, const core::Rect &window, const Quarters &quarters)
{
    if (frame.size() != kCanvas)
        return "no frame of the canvas's size";
    const int l = int(window.x()) + 40, t = int(window.y()) + 40;
    const int r = int(window.maxX()) - 40, b = int(window.maxY()) - 40;
    const struct {
        QPoint at;
        QColor colour;
    } probes[] = {{{l, t}, quarters.topLeft}, {{r, t}, quarters.topRight},
        {{l, b}, quarters.bottomLeft}, {{r, b}, quarters.bottomRight}};
    std::string mismatch;
    for (const auto &p : probes) {
        const QColor seen = canvasuser::meanColour(frame, p.at);
        if (!coloursNear(seen, p.colour))
            mismatch += QStringLiteral("%1 at %2,%3; ")
                            .arg(seen.name())
                            .arg(p.at.x())
                            .arg(p.at.y())
                            .toStdString();
    }
    return mismatch;
}

// Applies the shape tool with a heart at 60 % Fit on a 4:3 canvas.
bool applyShape(MainScreenHost &host)
{
    CanvasToolFrame *tool = openOverlayTool<VideoShapeTool>(host, "Shape");
    const bool chosen = tool && canvasuser::tapEntry(tool, 1) // shape bar: the heart
        && canvasuser::tapSegment(tool, 1) && canvasuser::tapEntry(tool, 5) // "60% Fit"
        && canvasuser::tapSegment(tool, 3) && canvasuser::tapEntry(tool, 1); // ratio bar: "4:3"
    if (!chosen)
        return false;
    host.apply();
    return host.screen->cmd()->lastCmdofType(EditCmd::kCanvas) != nullptr;
}

// The ramp clip's colour at its pixel `at`: red counts columns, green rows.
QColor rampAt(QPointF at)
{
    return QColor(int(at.x() * 255 / 319), int(at.y() * 255 / 179), 0);
}

} // namespace

// A canvas applied, reopened and applied again without a change exports the same picture; the
// reopened tool shows that picture too, texture and all.
TEST(CanvasWithOtherEdits, AReopenedCanvasAppliedUnchangedKeepsThePicture)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(quadrantClip()));
    ASSERT_TRUE(applyCanvas(host));
    const QImage first = host.exportedFrame(0.5);
    ASSERT_EQ(first.size(), kCanvas);
    EXPECT_EQ(quartersMismatch(first, {0, 158, 720, 404}, kUpright), "");

    auto *tool = openOverlayTool<VideoSquareTool>(host, "Canvas");
    ASSERT_NE(tool, nullptr);
    EXPECT_LT(previewAgainst(shownOverlay(tool), first), 12)
        << "the reopened tool shows another picture";
    host.apply();
    const QImage again = host.exportedFrame(0.5);
    ASSERT_EQ(again.size(), kCanvas);
    EXPECT_LT(meanDifference(again, first), 4);
}

// A frame chosen over a canvas previews what it exports: the video covering the frame's
// window, not the canvas's picture letterboxed into it.
TEST(CanvasWithOtherEdits, AFrameOverACanvasPreviewsWhatItExports)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(quadrantClip()));
    ASSERT_TRUE(applyCanvas(host));
    auto *tool = openOverlayTool<VideoFrameTool>(host, "Frame");
    ASSERT_NE(tool, nullptr);
    const QSize frame = tool->dstimg.size();
    const QImage preview = shownOverlay(tool);
    host.apply();
    const QImage exported = host.exportedFrame(0.5);
    ASSERT_EQ(exported.size(), frame);
    EXPECT_LT(previewAgainst(preview, exported), 12);

    // Reopened, the frame previews the same picture again.
    tool = openOverlayTool<VideoFrameTool>(host, "Frame");
    ASSERT_NE(tool, nullptr);
    EXPECT_LT(previewAgainst(shownOverlay(tool), exported), 12);
}

// A logo placed over a video-in-photo scene previews the video in the scene's window, as it
// exports it, not the whole rendered frame (black where the scene lies) shrunk into it; for a
// wide and a tall video.
TEST(CanvasWithOtherEdits, ALogoOverASceneShowsTheVideoInItsWindow)
{
    for (const QString &clip : {quadrantClip(), tallQuadrantClip()}) {
        SCOPED_TRACE(clip.toStdString());
        MainScreenHost host;
        ASSERT_TRUE(host.load(clip));
        auto *scene = openOverlayTool<VideoVIPTool>(host, "Video in Photo");
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(canvasuser::tapEntry(scene, 2));
        host.apply();
        const std::shared_ptr<EditCmd> canvas = host.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
        ASSERT_NE(canvas, nullptr);
        auto *tool = openOverlayTool<VideoLogoTool>(host, "Logo");
        ASSERT_NE(tool, nullptr);
        const QImage preview = shownOverlay(tool);
        host.apply();
        const QImage exported = host.exportedFrame(0.5);
        ASSERT_FALSE(exported.isNull());
        EXPECT_LT(previewAgainst(preview, exported), 12);

        // The scene's window alone, where the video shows.
        EXPECT_LT(previewAgainst(canvasuser::windowPart(preview, *canvas),
                      canvasuser::windowPart(exported, *canvas)),
            12);
    }
}

// A square canvas lives through a trim: the trimmed video is exported on the same canvas, and
// undoing the trim keeps it.
TEST(CanvasWithOtherEdits, ASquareCanvasLivesThroughATrimAndItsUndo)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(longQuadrantClip()));
    ASSERT_TRUE(applyCanvas(host));
    const QImage before = host.exportedFrame(0.5);
    ASSERT_EQ(before.size(), kCanvas);

    ASSERT_NO_FATAL_FAILURE(trimOnScreen(host, 3, 6, 1));
    ASSERT_NE(host.screen->cmd()->lastCmdofType(EditCmd::kTrim), nullptr);
    const QImage trimmed = host.exportedFrame(0.5);
    ASSERT_EQ(trimmed.size(), kCanvas);
    EXPECT_LT(meanDifference(trimmed, before), 4);

    ASSERT_TRUE(host.undo());
    EXPECT_EQ(host.screen->cmd()->lastCmdofType(EditCmd::kTrim), nullptr);
    const QImage undone = host.exportedFrame(0.5);
    EXPECT_LT(meanDifference(undone, before), 4);
}

// A quarter turn or a square crop meeting a 1:1 canvas, in either order: the export shows the
// whole turned or cropped picture fitted into the canvas, as the tools showed it.
TEST(CanvasWithOtherEdits, ATurnOrCropMeetingACanvasIsFittedIntoIt)
{
    const struct {
        const char *name;
        bool (*geometry)(MainScreenHost &);
        bool canvasFirst;
        core::Rect window;
        Quarters quarters;
    } cases[] = {
        {"canvas, then a turn", turnLeft, true, {158, 0, 404, 720}, kTurnedLeft},
        {"a turn, then a canvas", turnLeft, false, {158, 0, 404, 720}, kTurnedLeft},
        {"canvas, then a crop", cropSquare, true, {0, 0, 720, 720}, kUpright},
        {"a crop, then a canvas", cropSquare, false, {0, 0, 720, 720}, kUpright},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MainScreenHost host;
        ASSERT_TRUE(host.load(quadrantClip()));
        const bool applied = c.canvasFirst ? applyCanvas(host) && c.geometry(host)
                                           : c.geometry(host) && applyCanvas(host);
        ASSERT_TRUE(applied);
        const std::shared_ptr<EditCmd> canvas = host.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
        EXPECT_EQ(canvas->waterrect, c.window);
        const QImage exported = host.exportedFrame(0.5);
        ASSERT_EQ(exported.size(), kCanvas);
        EXPECT_EQ(quartersMismatch(exported, c.window, c.quarters), "");
        // The player shows the same placement under the canvas (its frame is the render at
        // the size the screen shows it).
        const auto placed = [&c](const QImage &frame) {
            return quartersMismatch(frame.scaled(kCanvas), c.window, c.quarters);
        };
        const QImage played
            = host.playedUntil([&placed](const QImage &f) { return placed(f).empty(); });
        EXPECT_EQ(placed(played), "");
        if (c.window.x() > 0) {
            const QPoint beside(int(c.window.x()) / 2, 360);
            EXPECT_TRUE(coloursNear(canvasuser::meanColour(exported, beside),
                canvasuser::meanColour(canvas->watermark, beside), 24))
                << "the canvas is missing beside the window";
        }
    }
}

// A large sticker at the top right keeps its shape when the picture is later cropped to a
// square: the logo is laid out again on the cropped picture, not stretched with it.
TEST(CanvasWithOtherEdits, ALogoKeepsItsShapeUnderALaterCrop)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(quadrantClip()));
    auto *tool = openOverlayTool<VideoLogoTool>(host, "Logo");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(canvasuser::tapSegment(tool, 2));
    ASSERT_TRUE(canvasuser::tapEntry(tool, 7)); // 40 %
    host.apply();
    const QImage whole = host.exportedFrame(0.5);
    ASSERT_EQ(whole.size(), QSize(320, 180));
    // The green quarter, a few pixels in from its edges.
    const QRect logo = boxOfOthers(whole, QRect(164, 4, 152, 82), Qt::green);
    ASSERT_GT(logo.width(), 20);

    ASSERT_TRUE(cropSquare(host));
    const QImage cropped = host.exportedFrame(0.5);
    ASSERT_EQ(cropped.size(), QSize(180, 180));
    const QRect kept = boxOfOthers(cropped, QRect(94, 4, 82, 82), Qt::green);
    ASSERT_GT(kept.height(), 20);
    const double aspect = double(logo.width()) / logo.height();
    EXPECT_NEAR(double(kept.width()) / kept.height(), aspect, 0.1 * aspect)
        << logo.width() << "x" << logo.height() << " became " << kept.width() << "x"
        << kept.height();
}

// A crop chosen by dragging the top-left handle after a square or a shape canvas cuts the
// video, not the canvas: the command holds the region in the video's own pixels, and the
// export shows exactly that region in the canvas's window.
TEST(CanvasWithOtherEdits, ACropAfterACanvasCutsTheRegionChosenOnTheVideo)
{
    const struct {
        const char *name;
        bool (*canvas)(MainScreenHost &);
    } cases[] = {{"a square canvas", applyCanvas}, {"a shape canvas", applyShape}};
    // The handle moves a quarter of the picture's width in and three tenths of its height
    // down: the region kept starts at (80, 54) of the 320 x 180 clip and runs to its corner.
    const QRectF chosen(QPointF(80, 54), QPointF(320, 180));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MainScreenHost host;
        ASSERT_TRUE(host.load(rampClip()));
        ASSERT_TRUE(c.canvas(host));
        // The Crop tool opened once the screen shows the video on its canvas.
        const QSize canvasSize
            = host.screen->cmd()->lastCmdofType(EditCmd::kCanvas)->watermark.size();
        const QImage shown = host.playedUntil([canvasSize](const QImage &frame) {
            return !frame.isNull()
                && std::abs(
                       frame.width() * canvasSize.height() - frame.height() * canvasSize.width())
                < frame.height() * canvasSize.height() / 50;
        });
        ASSERT_FALSE(shown.isNull());

        auto *tool = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(tool->pc, nullptr);
        const core::Rect picture = tool->getrc();
        ASSERT_TRUE(dragHandle(tool->pc->topLeftCornerView,
            QPoint(int(picture.width() / 4), int(picture.height() * 0.3))));
        host.apply();
        const std::shared_ptr<EditCmd> crop = host.screen->cmd()->lastCmdofType(EditCmd::kCrop);
        ASSERT_NE(crop, nullptr);
        EXPECT_EQ(crop->beforeds, (core::Size{320, 180}));
        EXPECT_NEAR(crop->croprc.x(), chosen.x(), 3);
        EXPECT_NEAR(crop->croprc.y(), chosen.y(), 3);
        EXPECT_NEAR(crop->croprc.maxX(), chosen.right(), 3);
        EXPECT_NEAR(crop->croprc.maxY(), chosen.bottom(), 3);

        // Points in the middle of the canvas's window, clear of a shape's edges, show the
        // region chosen covering the window, centred on it.
        const std::shared_ptr<EditCmd> canvas = host.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
        const QImage exported = host.exportedFrame(0.5);
        ASSERT_FALSE(exported.isNull());
        const double toExport = exported.width() / double(canvas->watermark.width());
        const QRectF window = core::toQRectF(canvas->waterrect);
        const double cover
            = std::max(window.width() / chosen.width(), window.height() / chosen.height());
        for (const QPointF fraction :
            {QPointF(0.35, 0.4), QPointF(0.65, 0.4), QPointF(0.35, 0.62), QPointF(0.65, 0.62)}) {
            const QPointF inWindow(window.width() * fraction.x(), window.height() * fraction.y());
            const QPointF at = (window.topLeft() + inWindow) * toExport;
            const QPointF fromMiddle
                = (inWindow - QPointF(window.width(), window.height()) / 2) / cover;
            const QColor expected = rampAt(chosen.center() + fromMiddle);
            const QColor seen = canvasuser::meanColour(exported, at.toPoint(), 4);
            EXPECT_LE(std::abs(seen.red() - expected.red()), 10)
                << "column at " << fraction.x() << ": red " << seen.red() << " for "
                << expected.red();
            EXPECT_LE(std::abs(seen.green() - expected.green()), 10)
                << "row at " << fraction.y() << ": green " << seen.green() << " for "
                << expected.green();
        }
    }
}
