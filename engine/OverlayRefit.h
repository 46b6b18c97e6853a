#pragma once

#include "engine/EditCmd.h"
#include "engine/EditCmdHistory.h"

#include <QImage>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What re-fits overlay commands to a new picture of the working video. The canvas and logo
// tools provide these; a hook left empty (its tool not built in) is skipped.
struct OverlayRefitters {
    using Canvas = std::function<void(const std::shared_ptr<EditCmd> &canvas, const QImage &)>;
    using Logo = std::function<void(const std::shared_ptr<EditCmd> &logo,
        const std::shared_ptr<EditCmd> &canvas, const QImage &)>;

    // Makes a fresh still preview of the working video and answers it.
    std::function<QImage()> freshPreview;
    Canvas squareCanvas; // canvas subtype 0
    Canvas shapeCanvas; // canvas subtype 1
    // Given the newest canvas command too (null when there is none).
    Logo logo;
};

// Re-fits the newest canvas command and the newest logo command of `history`, in place, to a
// fresh preview after the working video changed under them: the preview is made once when
// either exists; a square or shape canvas is re-fitted (frames and video-in-photo keep their
// pictures), then the logo, which learns the canvas it lies on. The history's order does not
// change; nothing happens when it holds neither kind.
void refitOverlayCommands(const EditCmdHistory &history, const OverlayRefitters &refit);

// Copies of the newest canvas and logo commands of a history, so that a worker thread can re-fit
// them (refitOverlayCommands on copies()) while the history keeps its own commands, which are
// main thread only; once the re-fit is done, giveBack gives the history's commands the copies'
// values. Made and given back on the main thread.
class OverlayCopies {
public:
    explicit OverlayCopies(const EditCmdHistory &history);

    // Whether the history held neither kind.
    bool empty() const { return m_pairs.empty(); }
    // A history of the copies alone; the commands in it may be changed.
    const EditCmdHistory &copies() const { return m_copies; }
    void giveBack() const;

private:
    EditCmdHistory m_copies;
    // Each command of the history with its copy.
    std::vector<std::pair<std::shared_ptr<EditCmd>, std::shared_ptr<EditCmd>>> m_pairs;
};
