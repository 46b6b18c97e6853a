/*
 * Tests refitOverlayCommands and OverlayCopies. From an edit history, the re-fit picks the newest
 * canvas command and the newest logo command, asks once for a fresh preview, and passes that
 * picture to the square or shape canvas hook and to the logo hook, together with the canvas the
 * logo lies on. The hooks log each call as a string, and the tests compare that log, in order,
 * with the expected calls. OverlayCopies runs the same re-fit on copies of those commands, so the
 * history's own commands change only at giveBack().
 */
#include "engine/OverlayRefit.h"

#include "tests/engine/EditCommands.h"

#include <gtest/gtest.h>

TEST(OverlayRefit, TheNewestCanvasAndLogoAreRefittedToOneFreshPreview)
{
    // Commands by name, so a case can say which one a hook received.
    std::map<std::string, std::shared_ptr<EditCmd>> named{
        {"colour", editCommand(EditCmd::kColor)},
        {"trim", editCommand(EditCmd::kTrim)},
        {"crop", editCommand(EditCmd::kCrop)},
        {"square", editCommand(EditCmd::kCanvas, 0)},
        {"shape", editCommand(EditCmd::kCanvas, 1)},
        {"frame", editCommand(EditCmd::kCanvas, 2)},
        {"photo", editCommand(EditCmd::kCanvas, 3)},
        {"logo", editCommand(EditCmd::kLogo)},
        {"logo2", editCommand(EditCmd::kLogo)},
    };
    // Maps a command back to its key by pointer identity. A null canvas gives "none" and a command
    // not in the map gives "?".
    auto nameOf = [&](const std::shared_ptr<EditCmd> &cmd) -> std::string {
        if (!cmd)
            return "none";
        for (const auto &[name, c] : named)
            if (c == cmd)
                return name;
        return "?";
    };
    // Histories without a canvas or logo call nothing, not even the preview. Canvas kinds 2 and 3
    // get a preview but reach neither hook set here. In {"logo", "shape", "logo2", "square"}, only
    // the newest canvas (square) and the newest logo (logo2) are re-fitted, and the logo lies on
    // square. Two undos in the last case leave nothing to re-fit.
    struct Case {
        std::vector<std::string> history; // oldest first
        // Expected calls in order: "preview", "<hook> <command>", or "logo <logo> on <canvas>".
        std::vector<std::string> calls;
        int undone = 0; // newest commands undone before the re-fit
    } cases[] = {
        {{}, {}},
        {{"colour", "trim", "crop"}, {}},
        {{"square"}, {"preview", "square square"}},
        {{"shape", "colour"}, {"preview", "shape shape"}},
        {{"frame"}, {"preview"}},
        {{"photo"}, {"preview"}},
        {{"logo"}, {"preview", "logo logo on none"}},
        {{"square", "trim", "logo"}, {"preview", "square square", "logo logo on square"}},
        {{"logo", "shape", "logo2", "square"},
            {"preview", "square square", "logo logo2 on square"}},
        {{"square", "logo"}, {}, 2},
    };
    for (const Case &c : cases) {
        std::string label;
        for (const auto &name : c.history)
            label += name + " ";
        SCOPED_TRACE(label);
        EditCmdHistory history;
        for (const auto &name : c.history)
            history.doCmd(named.at(name));
        for (int i = 0; i < c.undone; ++i)
            history.undo();
        // A copy of the command order, kept to show that the re-fit does not reorder the history.
        const auto order = history.cmdlist;
        std::vector<std::string> calls;
        QImage preview(8, 8, QImage::Format_RGB32);
        preview.fill(Qt::green);
        OverlayRefitters refit;
        refit.freshPreview = [&] {
            calls.push_back("preview");
            return preview;
        };
        // kind is captured by value because it belongs to the outer lambda's call, which has ended
        // by the time the hook runs.
        auto canvasHook = [&](const char *kind) {
            return [&, kind](const std::shared_ptr<EditCmd> &cmd, const QImage &image) {
                // Every hook must receive exactly the picture that freshPreview returned.
                EXPECT_EQ(image, preview);
                calls.push_back(std::string(kind) + " " + nameOf(cmd));
            };
        };
        refit.squareCanvas = canvasHook("square");
        refit.shapeCanvas = canvasHook("shape");
        refit.logo = [&](const std::shared_ptr<EditCmd> &logo,
                         const std::shared_ptr<EditCmd> &canvas, const QImage &image) {
            EXPECT_EQ(image, preview);
            calls.push_back("logo " + nameOf(logo) + " on " + nameOf(canvas));
        };
        refitOverlayCommands(history, refit);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(history.cmdlist, order) << "the history's order is unchanged";
    }
}

TEST(OverlayRefit, ToolsNotBuiltInAreSkipped)
{
    EditCmdHistory history;
    history.doCmd(editCommand(EditCmd::kCanvas, 0));
    history.doCmd(editCommand(EditCmd::kLogo));
    int previews = 0;
    OverlayRefitters refit;
    refit.freshPreview = [&] {
        ++previews;
        return QImage();
    };
    refitOverlayCommands(history, refit);
    // With a canvas and a logo present but no hook for them, the preview is still fetched exactly
    // once.
    EXPECT_EQ(previews, 1);
    // With no hooks set at all, not even freshPreview, the re-fit must return without calling
    // anything.
    refitOverlayCommands(history, OverlayRefitters{});
}

// A re-fit on a worker thread works on copies of the newest canvas and logo commands: the
// history's own stay as they were until the copies are given back, and then take the re-fitted
// pictures; a history with neither kind gives nothing to copy.
TEST(OverlayRefit, CopiesAreRefittedApartAndGivenBack)
{
    EditCmdHistory history;
    const std::shared_ptr<EditCmd> canvas = editCommand(EditCmd::kCanvas, 0);
    const std::shared_ptr<EditCmd> logo = editCommand(EditCmd::kLogo);
    history.doCmd(editCommand(EditCmd::kColor));
    // A history with only a colour command has nothing to copy.
    EXPECT_TRUE(OverlayCopies(history).empty());
    history.doCmd(canvas);
    history.doCmd(logo);

    OverlayCopies overlays(history);
    ASSERT_FALSE(overlays.empty());
    QImage fitted(4, 4, QImage::Format_RGB32);
    fitted.fill(Qt::green);
    OverlayRefitters refit;
    refit.freshPreview = [] { return QImage(); };
    refit.squareCanvas = [&](const std::shared_ptr<EditCmd> &cmd, const QImage &) {
        // The hook works on a copy, not on the history's own canvas command.
        EXPECT_NE(cmd, canvas);
        cmd->watermark = fitted;
        cmd->waterrect = core::Rect(1, 1, 2, 2);
    };
    refit.logo = [&](const std::shared_ptr<EditCmd> &cmd, const std::shared_ptr<EditCmd> &on,
                     const QImage &) {
        EXPECT_NE(cmd, logo);
        // The logo hook receives the canvas copy the square hook already re-fitted, so the canvas
        // is done first.
        EXPECT_EQ(on->watermark, fitted) << "the logo lies on the re-fitted canvas copy";
        cmd->watermark = fitted;
    };
    refitOverlayCommands(overlays.copies(), refit);
    // Until giveBack() runs, the history's own commands keep their empty watermarks.
    EXPECT_TRUE(canvas->watermark.isNull());
    EXPECT_TRUE(logo->watermark.isNull());

    overlays.giveBack();
    EXPECT_EQ(canvas->watermark, fitted);
    EXPECT_EQ(canvas->waterrect, core::Rect(1, 1, 2, 2));
    EXPECT_EQ(logo->watermark, fitted);
    // giveBack() writes the re-fitted pictures into the history's existing commands rather than
    // putting the copies in their place.
    EXPECT_EQ(history.lastCmdofType(EditCmd::kCanvas), canvas) << "the history keeps its own";
}
