#pragma once

#include "platform/ui/Control.h"

#include <QColor>
#include <QStringList>

class QPainter;

namespace ui {

// A row of text segments of which one is selected, framed by a hairline, the selection
// marked in the tint colour (optionally as an indicator that slides to the new segment). It
// starts with the first segment selected and reports valueChanged only when a tap changes the
// selection; selecting from code reports nothing. Main thread only.
class SegmentedControl : public Control {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList &items, QWidget *parent = nullptr);

    int count() const { return int(m_items.size()); }
    QString titleAt(int index) const { return m_items.value(index); }
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);

    void setTintColor(const QColor &color);
    void setHairlineColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    // Draw the selection as an underline indicator that slides between segments.
    void setSlidingIndicator(bool sliding);
    void setFontSize(int pixelSize);

    // The segment under x, or -1 outside the control.
    int segmentAt(double x) const;
    QRectF segmentRect(int index) const;
    // The font titles are drawn in at full size. A title wider than its segment is drawn
    // smaller, at titleScale(index) of that size but never below half of it, and only a title
    // that does not fit even at half its size is cut with an ellipsis (shownTitle), as the
    // platform's control does.
    virtual QFont titleFont() const;
    double titleScale(int index) const;
    QString shownTitle(int index) const;

signals:
    void valueChanged(int index);

protected:
    void endTracking(const QPointF &position) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The left edge of the sliding indicator as drawn now.
    double indicatorX() const { return m_indicatorX; }
    // The colour segment `index` shows its title in: the tint, or on a filled selection the
    // control's opaque background (black when it has none).
    QColor titleColor(int index) const;
    // Draws segment `index`'s shown title centred in its segment at its scale.
    void drawTitle(QPainter &painter, int index) const;

private:
    // The width a title may take in segment `index` at full size.
    double titleRoom(int index) const;
    void moveIndicator(bool animated);

    QStringList m_items;
    int m_selected = 0;
    QColor m_tint;
    QColor m_hairline;
    QColor m_background;
    bool m_sliding = false;
    int m_fontSize = 13;
    double m_indicatorX = 0;
};

} // namespace ui
