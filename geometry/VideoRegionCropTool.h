#pragma once

#include "geometry/GeometryTool.h"

// Lets the user choose a region of the picture, free or of a chosen ratio, with a crop
// rectangle over the still preview, and records it as a crop command carrying the region in
// picture pixels. Main thread only.
class VideoRegionCropTool : public GeometryTool {
    Q_OBJECT
public:
    using GeometryTool::GeometryTool;

    QString toolname() const override;
    float barheight() const override;
    // Builds the panel and its ratio bar, slides it up, then lays the rectangle over the
    // whole picture.
    void setup() override;
    // A crop command of the rectangle's region; null, with a console line, when that region is
    // smaller than 2 x 2 pixels.
    std::shared_ptr<EditCmd> nowCmd() override;
    void cleanup() override;

    // The picture's rectangle in the preview.
    core::Rect getrc() const override;
    // The rectangle's region in picture pixels (zero before the rectangle exists).
    core::Rect getcroprc() const;

protected:
    // The rectangle becomes the largest centred one of that ratio and keeps it ("Custom": the
    // whole picture, free).
    void ratioChosen(int64_t ptr, const core::Rect &picture, RatioPair ratio) override;
};
