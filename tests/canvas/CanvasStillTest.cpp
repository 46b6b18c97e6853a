#include "canvas/VideoFrameTool.h"
#include "canvas/VideoShapeTool.h"
#include "canvas/VideoVIPTool.h"
#include "engine/EditCmdHistory.h"
#include "platform/ui/ImageView.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/geometry/GeometryClips.h"
#include "tests/tools/MainScreenHost.h"

#include <gtest/gtest.h>

using testsupport::meanDifference;

// A canvas whose video box is larger than the canvas (a shape's box, a landscape scene's
// window covered by an upright video) cuts part of the picture off the frames; the geometry
// tools opened after it still show the whole picture, as the paused screen and the export
// show it in the canvas's window.

namespace canvasstill {

// Opens the Tools sheet's entry `title` and applies it with its first choices.
template <class Tool> bool applyCanvasTool(MainScreenHost &host, const char *title)
{
    auto *tool = dynamic_cast<Tool *>(host.chooseTool(QString::fromLatin1(title)));
    if (!tool || !testsupport::runEventsUntil([tool] { return userinput::reachable(tool->seg); }))
        return false;
    host.apply();
    return host.screen->cmd()->lastCmdofType(EditCmd::kCanvas) != nullptr;
}

bool applyShape(MainScreenHost &host)
{
    return applyCanvasTool<VideoShapeTool>(host, "Shape");
}

bool applyScene(MainScreenHost &host)
{
    return applyCanvasTool<VideoVIPTool>(host, "Video in Photo");
}

// The open tool's still as the window shows it.
QImage shownStill(MainScreenHost &host)
{
    const ui::ImageView *still = host.screen->previewImg();
    QWidget *window = windowOf(host);
    const QRectF drawn = still->imageRect();
    return window
        ->grab(QRect(still->mapTo(window, drawn.topLeft().toPoint()), drawn.size().toSize()))
        .toImage();
}

// Strips along the four edges of a picture, clear of its border, its corners' handles and a
// grid at the thirds: where a still that lost its sides or its top and bottom shows black.
std::vector<QRectF> edgeStrips()
{
    return {{0.02, 0.4, 0.08, 0.2}, {0.9, 0.4, 0.08, 0.2}, {0.4, 0.02, 0.2, 0.08},
        {0.4, 0.9, 0.2, 0.08}};
}

QImage part(const QImage &picture, const QRectF &fraction)
{
    return picture.copy(QRectF(fraction.x() * picture.width(), fraction.y() * picture.height(),
        fraction.width() * picture.width(), fraction.height() * picture.height())
                            .toRect());
}

TEST(CanvasStill, GeometryToolsAfterACanvasThatCutsThePictureShowItWhole)
{
    const struct {
        const char *name;
        QString clip;
        QSize upright;
        bool (*canvas)(MainScreenHost &);
    } cases[] = {
        {"a shape on a wide clip", rampClip(), {320, 180}, applyShape},
        {"a scene on an upright clip", tallQuadrantClip(), {180, 320}, applyScene},
        {"a scene on a clip turned upright by its rotation tag", testsupport::barsRotated(),
            {120, 160}, applyScene},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = testsupport::firstFrame(c.clip, c.upright);
        ASSERT_FALSE(source.isNull());
        MainScreenHost host;
        ASSERT_TRUE(host.load(c.clip));
        ASSERT_TRUE(c.canvas(host));
        // The tools open once the screen shows the canvas's frames.
        const QSize canvas = host.screen->cmd()->lastCmdofType(EditCmd::kCanvas)->watermark.size();
        ASSERT_FALSE(host.playedUntil([canvas](const QImage &f) {
                             return std::abs(
                                        f.width() * canvas.height() - f.height() * canvas.width())
                                 < f.height() * canvas.height() / 50;
                         })
                         .isNull());
        for (const char *title : {"Crop", "Rotate"}) {
            SCOPED_TRACE(title);
            ASSERT_NE(host.chooseTool(QString::fromLatin1(title)), nullptr);
            const QImage shown = shownStill(host);
            host.cancel();
            ASSERT_FALSE(shown.isNull());
            const QImage expected
                = source.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            for (const QRectF &strip : edgeStrips()) {
                // A cut-off part shows black there, some hundred levels away.
                EXPECT_LT(meanDifference(part(shown, strip), part(expected, strip)), 12)
                    << "strip at " << strip.x() << "," << strip.y();
            }
        }
    }
}

// The way it was found: Shape, Apply, then the Frame tool. Its preview shows the video in the
// frame's window as the export after Apply does, not the shape's cut picture between black bars.
TEST(CanvasStill, AFrameAfterAShapePreviewsTheVideoItExports)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(rampClip()));
    ASSERT_TRUE(applyShape(host));
    auto *tool = dynamic_cast<VideoFrameTool *>(host.chooseTool(QStringLiteral("Frame")));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(testsupport::runEventsUntil([tool] { return userinput::reachable(tool->seg); }));
    QWidget *overlay = tool->overimg;
    QWidget *window = windowOf(host);
    const QImage preview
        = window->grab(QRect(overlay->mapTo(window, QPoint(0, 0)), overlay->size())).toImage();
    host.apply();
    const std::shared_ptr<EditCmd> frame = host.screen->cmd()->lastCmdofType(EditCmd::kCanvas);
    ASSERT_NE(frame, nullptr);
    const QImage exported = host.exportedFrame(0.5);
    ASSERT_FALSE(exported.isNull());

    // The frame's window alone, where the video shows.
    const QImage shown = canvasuser::windowPart(preview, *frame);
    const QImage expected
        = canvasuser::windowPart(exported, *frame)
              .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QRectF &strip : edgeStrips()) {
        EXPECT_LT(meanDifference(part(shown, strip), part(expected, strip)), 12)
            << "strip at " << strip.x() << "," << strip.y();
    }
}

} // namespace canvasstill
