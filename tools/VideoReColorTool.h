#pragma once

#include "tools/PickingColorTool.h"
#include "tools/ReSliderDelegate.h"

// Shifts up to three colours picked from the preview in hue and saturation: pages "Color 1"
// to "Color 3", one recolour slot each. Opening it puts the record into recolour mode. Main
// thread only.
class VideoReColorTool : public PickingColorTool, public ReSliderDelegate {
    Q_OBJECT
public:
    using PickingColorTool::PickingColorTool;

    QString toolname() const override;
    float barheight() const override;
    // A slot page's report: the whole slot, every value as its slider holds it, goes to the
    // record.
    void changeReSlide_ss_tag(float value, int ss, int tag) override;

protected:
    QStringList pageTitles() const override;
    int pageHeight() const override { return 155; }
    void applyDefaults(ColorParam &copy) const override;
    QWidget *makePage(int index, const QRect &frame, const ColorParam &copy) override;
    void pickColor(const QColor &color) override;
};
