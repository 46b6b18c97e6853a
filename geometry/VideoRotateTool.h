#pragma once

#include "geometry/GeometryTool.h"

#include <QLabel>

namespace ui {
class Button;
class FloatSlider;
} // namespace ui

// Turns the picture by quarter turns, mirrors it left-right or top-bottom, straightens it by up
// to 45 degrees either way and keeps a region of a chosen ratio. It previews all of it by
// transforming the editor's still preview, shows the kept region with a display-only crop
// rectangle, and records a transform command. Main thread only.
class VideoRotateTool : public GeometryTool {
    Q_OBJECT
public:
    using GeometryTool::GeometryTool;

    QString toolname() const override;
    float barheight() const override;
    // Builds the panel (Reset, the ratio button, the turn and mirror buttons, the
    // straightening slider and its label) and the hidden ratio bar, slides the panel up, then
    // shows the kept region over the whole picture.
    void setup() override;
    // A transform command of the turns, mirrors and angle, keeping the region's size in pixels
    // of the turned picture; null, with a console line, when that region is smaller than 2 x 2.
    std::shared_ptr<EditCmd> nowCmd() override;
    void cleanup() override;

    // The turned picture's rectangle in the preview.
    core::Rect getrc() const override;
    // The kept region's size in pixels of the turned picture, before the preview's zoom.
    core::Rect getcroprc() const;

    // The panel's actions. A turn or a mirror starts the straightening and the ratio over.
    void rotatel();
    void rotater();
    void hmirror();
    void vmirror();
    void reset();
    void showbar();
    void sliderDown();
    void sliderUp();
    void sliderValue();
    void updater();

    QPointer<ui::Button> button1; // "Reset"
    QPointer<ui::Button> button2; // the ratio
    QPointer<ui::FloatSlider> slider;
    QPointer<QLabel> label;
    int isbar = 0;
    float ialpha = 0; // the straightening angle in radians, as recorded
    float iscale = 1; // the preview's zoom that keeps the kept region covered
    core::Rect orgrc;
    core::Size orgsize;
    core::Size rotatesize;
    int canreset = 0;
    int rst = 0; // quarter turns, counter-clockwise on screen
    int hst = 0; // mirrored left-right
    int vst = 0; // mirrored top-bottom

protected:
    // The kept region becomes the largest centred one of that ratio.
    void ratioChosen(int64_t ptr, const core::Rect &picture, RatioPair ratio) override;

private:
    void makeButtons(int width);
    void setResetEnabled(bool enabled);
    // Enables Reset, reads the slider, and returns the preview transform that straightens the
    // turned picture and zooms it to cover a kept region of `region` points.
    QTransform straighten(core::Size region);
    // The scale that makes a quarter-turned preview fill the turned picture's rectangle.
    double quarterTurnScale() const;
    ui::AnimationChange previewChange(const QTransform &to) const;
    ui::AnimationChange ratioBarChange(int top) const;
};
