#pragma once

#include "platform/ui/SegmentedControl.h"

namespace ui {

// A segmented control drawn as a pill: a border around the whole control and the selected
// segment filled with an indicator colour, inset from the border, with its title in the
// selected title colour, all in the widget's font. The indicator slides to a segment the user
// taps and stands at once at one selected from code. Selection and reports are the segmented
// control's. Main thread only.
class PillSegmentedControl : public SegmentedControl {
    Q_OBJECT
public:
    explicit PillSegmentedControl(const QStringList &items, QWidget *parent = nullptr);

    QColor indicatorColor() const { return m_indicator; }
    void setIndicatorColor(const QColor &color);
    void setTitleColors(const QColor &normal, const QColor &selected);
    void setBorder(double width, const QColor &color);
    void setIndicatorInset(double inset);
    // The indicator's rectangle as drawn now; empty when nothing is selected.
    QRectF indicatorRect() const;
    QFont titleFont() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF outline() const;

    QColor m_indicator = Qt::red;
    QColor m_title = Qt::gray;
    QColor m_selectedTitle = Qt::white;
    QColor m_border = Qt::white;
    double m_borderWidth = 1;
    double m_inset = 0;
};

} // namespace ui
