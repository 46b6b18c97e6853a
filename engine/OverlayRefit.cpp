/*
 * Finds the newest canvas and logo commands and runs the matching refit hooks on them, and keeps
 * value copies so that a worker can refit the copies before their values are written back into the
 * history's own command objects.
 */
#include "engine/OverlayRefit.h"

void refitOverlayCommands(const EditCmdHistory &history, const OverlayRefitters &refit)
{
    const std::shared_ptr<EditCmd> canvas = history.lastCmdofType(EditCmd::kCanvas);
    const std::shared_ptr<EditCmd> logo = history.lastCmdofType(EditCmd::kLogo);
    if (!canvas && !logo)
        return;
    // The preview is built at most once and shared by both refits. With no freshPreview hook, the
    // refitters get an empty picture.
    const QImage preview = refit.freshPreview ? refit.freshPreview() : QImage();
    if (canvas) {
        if (canvas->subtype == 0 && refit.squareCanvas)
            refit.squareCanvas(canvas, preview);
        else if (canvas->subtype == 1 && refit.shapeCanvas)
            refit.shapeCanvas(canvas, preview);
    }
    if (logo && refit.logo)
        refit.logo(logo, canvas, preview);
}

OverlayCopies::OverlayCopies(const EditCmdHistory &history)
{
    for (const int kind : {EditCmd::kCanvas, EditCmd::kLogo}) {
        if (const std::shared_ptr<EditCmd> cmd = history.lastCmdofType(kind)) {
            // This is a separate object, so changes made to the copy leave the history's command
            // untouched until giveBack.
            auto copy = std::make_shared<EditCmd>(*cmd);
            m_copies.doCmd(copy);
            m_pairs.emplace_back(cmd, copy);
        }
    }
}

void OverlayCopies::giveBack() const
{
    for (const auto &[cmd, copy] : m_pairs)
        *cmd = *copy;
}
