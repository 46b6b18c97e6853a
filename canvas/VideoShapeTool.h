#pragma once

#include "canvas/RatioCanvasTool.h"

#include <memory>
#include <span>

// The shape canvas: a canvas of a chosen ratio and background with a hole in the form of one
// of 21 shapes at a chosen size, the video behind it covering the shape. Apply records a
// canvas command of subtype 1, which the player draws 2 points larger on every side. Main
// thread only.
class VideoShapeTool : public RatioCanvasTool {
    Q_OBJECT
public:
    static constexpr int kShapeBar = 4;

    using RatioCanvasTool::RatioCanvasTool;

    QString toolname() const override;
    // The mask for a `canvas` at scale `k`, of `shape`.
    static QImage makeMask_margin(core::Size canvas, float k, int shape);

    // The size styles' and the shapes' entries, tag = row.
    static std::span<const QKItemInfo> styleItems();
    static std::span<const QKItemInfo> shapeItems();

    // Recomputes a stored shape canvas command for a new picture of the working video: its
    // picture and window change, its choices stay. Any thread, for a command no other thread
    // uses.
    static void updateCmd_preimg(const std::shared_ptr<EditCmd> &cmd, const QImage &picture);

    int shapeind = 0;

protected:
    CanvasMaker canvasMaker() const override;
    int subtype() const override { return 1; }
    QStringList segmentTitles() const override;
    void makeBars() override;
    Choice defaultChoice() const override;
    void applyChoice(const Choice &choice) override;
    void chooseOnOtherBar(int barTag, int64_t tag) override;
    // The player draws a shape canvas 2 points larger on every side, so no seam shows.
    int overhang() const override { return 2; }
    QString nextPickPath() override;
    void fillCommand(EditCmd &cmd) const override;
};
