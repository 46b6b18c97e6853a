#pragma once

#include "canvas/RatioCanvasTool.h"

#include <memory>
#include <span>

// The square canvas: the video on a canvas of a chosen ratio over a chosen background, placed
// by one of eight styles (none, fit, 90 %, 80 % or 60 % fit, three fills). Apply records a
// canvas command of subtype 0 whose picture is the canvas with a clear window where the video
// shows. Main thread only.
class VideoSquareTool : public RatioCanvasTool {
    Q_OBJECT
public:
    using RatioCanvasTool::RatioCanvasTool;

    QString toolname() const override;

    // The placement styles' entries, tag = row.
    static std::span<const QKItemInfo> styleItems();

    // Recomputes a stored square canvas command for a new picture of the working video: its
    // picture and window change, its choices stay. Any thread, for a command no other thread
    // uses.
    static void updateCmd_preimg(const std::shared_ptr<EditCmd> &cmd, const QImage &picture);

protected:
    CanvasMaker canvasMaker() const override;
    int subtype() const override { return 0; }
    QStringList segmentTitles() const override;
    void makeBars() override;
    Choice defaultChoice() const override;
    void chooseOnOtherBar(int barTag, int64_t tag) override;
    QString nextPickPath() override;
};
