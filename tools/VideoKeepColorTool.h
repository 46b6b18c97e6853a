#pragma once

#include "tools/PickingColorTool.h"
#include "tools/SliderDelegate.h"

// Keeps up to three colours picked from the preview and turns everything else grey: pages
// "Color 1" to "Color 3", one colour slot each. Opening it puts the record into keep-colour
// mode. Main thread only.
class VideoKeepColorTool : public PickingColorTool, public SliderDelegate {
    Q_OBJECT
public:
    using PickingColorTool::PickingColorTool;

    QString toolname() const override;
    // A slot page's report: its slot, with the range as the slider holds it, goes to the record.
    void changeSlide_tag(float value, int tag) override;

protected:
    QStringList pageTitles() const override;
    void applyDefaults(ColorParam &copy) const override;
    QWidget *makePage(int index, const QRect &frame, const ColorParam &copy) override;
    void pickColor(const QColor &color) override;
};
