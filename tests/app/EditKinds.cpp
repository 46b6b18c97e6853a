/*
 * Builds each kind of edit the tests apply by driving the real tools with taps and drags through
 * the session's host. Each maker opens its tool, grabs the tool's still before Apply, applies, and
 * checks that still against the picture the edit should give. It then moves the session's model
 * on, from the command the history recorded where there is one. The grab and the check do nothing
 * unless the session's checkStill is set. editKinds holds the named makers in a table built once,
 * and editKind finds one by name.
 */
#include "tests/app/EditKinds.h"

#include "canvas/CanvasToolFrame.h"
#include "editor/MainItemBar.h"
#include "engine/EditCmdHistory.h"
#include "geometry/VideoRegionCropTool.h"
#include "geometry/VideoRotateTool.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "shared/NResizeControl.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/app/EditingSession.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/tools/ToolInput.h"
#include "tests/tools/TrimOnScreen.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"

#include <gtest/gtest.h>

namespace {

// The picture rectangle of a geometry tool, in window coordinates.
QRect toolPicture(EditingSession &s, GeometryTool *tool)
{
    // getrc is taken relative to the screen's view; shifting it by where that view lies in the
    // window gives a rectangle that window grabs can use.
    const QRect inRoot = core::toQRect(tool->getrc());
    return inRoot.translated(EditingSession::inWindow(s.host.screen->view()).topLeft());
}

// The still of the crop or rotate tool, whose picture lies in `picture`: the lines the tool
// draws a pixel wide over it at its thirds are not read.
SeenPicture geometryStill(EditingSession &s, QRect picture)
{
    // The still is read against the model's video alone, without any canvas.
    SeenPicture still = s.grabStill(picture, s.model.videoOnly().size());
    const double dpr = still.image.devicePixelRatio();
    for (const int third : {1, 2}) {
        // Hidden rectangles are in image pixels, hence the dpr factor. For example, a picture 300
        // wide at x 10 puts its first third at 110, and a band from 108 to 112 is left unread.
        const double x = picture.x() + picture.width() * third / 3.0;
        const double y = picture.y() + picture.height() * third / 3.0;
        still.hidden.push_back(
            QRectF((x - 2) * dpr, picture.y() * dpr, 4 * dpr, picture.height() * dpr));
        still.hidden.push_back(
            QRectF(picture.x() * dpr, (y - 2) * dpr, picture.width() * dpr, 4 * dpr));
    }
    return still;
}

// The makers read the fields of this most recent command of `type` to learn what the program
// actually did.
std::shared_ptr<EditCmd> lastOfType(EditingSession &s, int type)
{
    return s.host.screen->cmd()->lastCmdofType(type);
}

void makeColour(EditingSession &s)
{
    // A failed cast gives null, and the ASSERT then returns from this void function before
    // anything is touched.
    auto *rgb = dynamic_cast<SliderColorTool *>(s.host.open(MainItemTag::kRgb));
    ASSERT_NE(rgb, nullptr);
    auto *redPage = qobject_cast<SlidePanel *>(rgb->dp.value(0));
    ASSERT_NE(redPage, nullptr);
    ASSERT_TRUE(dragSlider(redPage->slider(), 0.8f));
    // The still is grabbed before Apply and checked against the model with the colour changed; the
    // model moves on only after the check.
    PictureModel after = s.model;
    after.colourChanged = true;
    const SeenPicture still
        = s.grabStill(EditingSession::inWindow(s.host.screen->previewGPU()), after.size());
    s.host.apply();
    s.expectStill(still, after, s.model);
    s.model = after;
}

// A crop whose corners the user drags to the fractions `keep` of the picture.
void makeCrop(EditingSession &s, QRectF keep)
{
    auto *tool = dynamic_cast<VideoRegionCropTool *>(s.host.chooseTool(QStringLiteral("Crop")));
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->pc, nullptr);
    const QRect picture = toolPicture(s, tool);
    const SeenPicture still = geometryStill(s, picture);
    // Each corner is dragged from its control's centre. With keep.left 0.2 on a picture 500 wide,
    // the top-left corner moves 100 right. With keep.right 0.8, back.x is int(-0.2 * 500) = -100.
    // When right is 1, as in the off-centre crop, that drag has no length.
    const QPoint middle(NResizeControl::kSize / 2, NResizeControl::kSize / 2);
    const QPoint in(int(keep.left() * picture.width()), int(keep.top() * picture.height()));
    const QPoint back(
        int((keep.right() - 1) * picture.width()), int((keep.bottom() - 1) * picture.height()));
    ASSERT_TRUE(userinput::drag(tool->pc->topLeftCornerView, middle, middle + in));
    ASSERT_TRUE(userinput::drag(tool->pc->bottomRightCornerView, middle, middle + back));
    s.host.apply();
    // The crop tool shows the uncropped video, so its still is checked against the video alone.
    s.expectStill(still, s.model.videoOnly(), s.model);
    const std::shared_ptr<EditCmd> cmd = lastOfType(s, EditCmd::kCrop);
    ASSERT_NE(cmd, nullptr);
    // The crop was recorded against the uncropped video size, within a pixel.
    EXPECT_NEAR(cmd->beforeds.width, s.model.videoSize.width(), 1);
    EXPECT_NEAR(cmd->beforeds.height, s.model.videoSize.height(), 1);
    // The model takes the recorded rectangle rather than `keep`, so the int truncation of the
    // drags does not matter.
    s.model.crop(core::toQRectF(cmd->croprc));
}

void makeCentredCrop(EditingSession &s)
{
    makeCrop(s, QRectF(QPointF(0.2, 0.2), QPointF(0.8, 0.8)));
}

void makeOffCentreCrop(EditingSession &s)
{
    makeCrop(s, QRectF(QPointF(0.12, 0.1), QPointF(1, 1)));
}

bool tapPanelButton(VideoRotateTool *tool, const char *name)
{
    // The button is found by object name; when it is missing the tap is skipped and false comes
    // back.
    auto *button = tool->panel1->findChild<ui::Button *>(QString::fromLatin1(name));
    return button && userinput::tap(button);
}

VideoRotateTool *openRotate(EditingSession &s, SeenPicture *still)
{
    auto *tool = dynamic_cast<VideoRotateTool *>(s.host.chooseTool(QStringLiteral("Rotate")));
    // The still is filled only when the tool opened; the callers assert on the returned pointer.
    if (tool)
        *still = geometryStill(s, toolPicture(s, tool));
    return tool;
}

void makeQuarterTurn(EditingSession &s)
{
    SeenPicture still;
    VideoRotateTool *tool = openRotate(s, &still);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapPanelButton(tool, "rotatel"));
    s.host.apply();
    s.expectStill(still, s.model.videoOnly(), s.model);
    const std::shared_ptr<EditCmd> cmd = lastOfType(s, EditCmd::kTransform);
    ASSERT_NE(cmd, nullptr);
    // One tap on "rotatel" is expected to record one step in rst, which the model follows with a
    // single turn to the left.
    EXPECT_EQ(cmd->rst, 1);
    s.model.turnLeft();
}

void makeMirrorStraighten(EditingSession &s)
{
    SeenPicture still;
    VideoRotateTool *tool = openRotate(s, &still);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapPanelButton(tool, "fliph"));
    ASSERT_TRUE(dragSlider(tool->slider, 10.0f / 45)); // about 10 degrees
    s.host.apply();
    s.expectStill(still, s.model.videoOnly(), s.model);
    const std::shared_ptr<EditCmd> cmd = lastOfType(s, EditCmd::kTransform);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->hst, 1);
    EXPECT_GT(std::abs(cmd->angle), 0.1);
    // The model follows the angle and crop size the command recorded, not the slider position.
    s.model.mirrorAndStraighten(cmd->angle, core::toQRectF(cmd->croprc).size());
}

// Opens a canvas or overlay tool from the Tools sheet and waits until its bars can be used.
CanvasToolFrame *openCanvasTool(EditingSession &s, const char *title)
{
    auto *tool = qobject_cast<CanvasToolFrame *>(s.host.chooseTool(QString::fromLatin1(title)));
    // Returns null when the bars never become reachable, so the caller's ASSERT fails instead of
    // tapping a bar it cannot reach.
    if (tool && !testsupport::runEventsUntil([tool] { return userinput::reachable(tool->seg); }))
        return nullptr;
    return tool;
}

// How a canvas lies around the video: a frame or a scene has a window of its own; a square
// canvas fits the video inside `scale` of the canvas, a shape covers that part with it and
// shows it through its picture stretched over the same part.
struct CanvasFit {
    // Stays 0 for a frame or a scene, whose canvas has a window of its own.
    double scale = 0;
    bool shape = false;
};

// Checks the canvas tool's still against the model with the tool's canvas, applies, and
// moves the model on.
void applyCanvas(EditingSession &s, CanvasToolFrame *tool, CanvasFit fit = {})
{
    PictureModel after = s.model;
    PictureModel::Canvas canvas;
    canvas.size = QSizeF(tool->dstimg.size());
    canvas.window = core::toQRectF(tool->dstrc);
    canvas.fitScale = fit.scale;
    canvas.fitCovers = fit.shape;
    if (fit.shape) {
        // For a 1000 by 1000 canvas with scale 0.6, the shape is 600 by 600 and centred, so it
        // runs from (200, 200) to (800, 800).
        canvas.shape.setSize(canvas.size * fit.scale);
        canvas.shape.moveCenter(QRectF(QPointF(), canvas.size).center());
    }
    after.canvas = canvas;
    // The still is grabbed over the tool's overimg, at the size of the picture with the canvas.
    const SeenPicture still = s.grabStill(EditingSession::inWindow(tool->overimg), after.size());
    s.host.apply();
    s.expectStill(still, after, s.model);
    s.model = after;
}

void makeSquareCanvas(EditingSession &s)
{
    CanvasToolFrame *tool = openCanvasTool(s, "Canvas");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(canvasuser::tapEntry(tool, 3)); // style bar: "80% Fit"
    // tapSegment switches the bar that the next tapEntry picks from.
    ASSERT_TRUE(canvasuser::tapSegment(tool, 2));
    ASSERT_TRUE(canvasuser::tapEntry(tool, 0)); // ratio bar: "1:1"
    applyCanvas(s, tool, {0.8, false});
}

void makeShapeCanvas(EditingSession &s)
{
    CanvasToolFrame *tool = openCanvasTool(s, "Shape");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(canvasuser::tapEntry(tool, 1)); // shape bar: the heart
    ASSERT_TRUE(canvasuser::tapSegment(tool, 1));
    ASSERT_TRUE(canvasuser::tapEntry(tool, 5)); // style bar: "60% Fit"
    ASSERT_TRUE(canvasuser::tapSegment(tool, 3));
    ASSERT_TRUE(canvasuser::tapEntry(tool, 1)); // ratio bar: "4:3"
    applyCanvas(s, tool, {0.6, true});
}

void makeFrame(EditingSession &s)
{
    CanvasToolFrame *tool = openCanvasTool(s, "Frame");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(canvasuser::tapEntry(tool, 3));
    applyCanvas(s, tool);
}

void makeVideoInPhoto(EditingSession &s)
{
    CanvasToolFrame *tool = openCanvasTool(s, "Video in Photo");
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(canvasuser::tapEntry(tool, 2));
    applyCanvas(s, tool);
}

void makeLogo(EditingSession &s)
{
    CanvasToolFrame *tool = openCanvasTool(s, "Logo");
    ASSERT_NE(tool, nullptr);
    // The first sticker at the top right, as the tool offers it.
    PictureModel after = s.model;
    // The model gains the logo with no reading from a command; it is taken as placed where the
    // tool first offers it.
    after.logo = true;
    const SeenPicture still = s.grabStill(EditingSession::inWindow(tool->overimg), after.size());
    s.host.apply();
    s.expectStill(still, after, s.model);
    s.model = after;
}

void makeTrim(EditingSession &s, float start, float end, int mode)
{
    ASSERT_NO_FATAL_FAILURE(trimOnScreen(s.host, start, end, mode));
    const std::shared_ptr<EditCmd> cmd = lastOfType(s, EditCmd::kTrim);
    ASSERT_NE(cmd, nullptr);
    // Mode 0 keeps the span between the recorded times; any other mode removes it. The recorded
    // times are used rather than the requested fractions.
    if (mode == 0)
        s.model.keep(cmd->starttm, cmd->endtm);
    else
        s.model.cut(cmd->starttm, cmd->endtm);
}

// A kept part of over a second, so that the trim bar offers its handles again afterwards.
void makeKeep(EditingSession &s)
{
    makeTrim(s, 0.2f, 1.4f, 0);
}

void makeCut(EditingSession &s)
{
    makeTrim(s, 0.3f, 0.6f, 1);
}

void makeDub(EditingSession &s)
{
    // Recording reads the microphone named by this variable, and the variable is restored when
    // `microphone` goes out of scope. A dub leaves the model unchanged.
    const ScopedEnvironment microphone(
        "REELHUE_MICROPHONE", QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100"));
    DubScreenUser user(s.host);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(user.waitForPlayer());
    ASSERT_NO_FATAL_FAILURE(user.record(0.5));
    ASSERT_NO_FATAL_FAILURE(user.tapDone());
    ASSERT_TRUE(user.closed());
}

} // namespace

const std::vector<EditKind> &editKinds()
{
    // The table is built on the first call; its order is the order in which longPairs pairs each
    // crop with every kind.
    static const std::vector<EditKind> kinds{
        {QStringLiteral("colour"), makeColour},
        {QStringLiteral("centred crop"), makeCentredCrop},
        {QStringLiteral("off-centre crop"), makeOffCentreCrop},
        {QStringLiteral("quarter turn"), makeQuarterTurn},
        {QStringLiteral("mirror and straighten"), makeMirrorStraighten},
        {QStringLiteral("square canvas"), makeSquareCanvas},
        {QStringLiteral("shape canvas"), makeShapeCanvas},
        {QStringLiteral("frame"), makeFrame},
        {QStringLiteral("logo"), makeLogo},
        {QStringLiteral("video in photo"), makeVideoInPhoto},
        {QStringLiteral("trim keep"), makeKeep},
        {QStringLiteral("trim cut"), makeCut},
        {QStringLiteral("dub"), makeDub},
    };
    return kinds;
}

const EditKind &editKind(const QString &name)
{
    for (const EditKind &kind : editKinds()) {
        if (kind.name == name)
            return kind;
    }
    // An unknown name records a non-fatal failure and returns the first kind, so the caller still
    // gets a valid reference.
    ADD_FAILURE() << "no edit kind " << name.toStdString();
    return editKinds().front();
}
