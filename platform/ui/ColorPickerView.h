#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A view for choosing a colour: a field of hues (across) and saturations (down), a brightness
// bar under it and a swatch of the colour chosen. It starts at a given colour and reports
// every change. The fit-screen layout keeps the field compact; the full-colour layout gives
// the field most of the view. Main thread only.
class ColorPickerView : public QWidget {
    Q_OBJECT
public:
    enum class Layout { FitScreen, FitScreenFullColor };

    ColorPickerView(Layout layout, const QColor &color, QWidget *parent = nullptr);

    Layout layout() const { return m_layout; }
    // Opaque: the colour given, or the one the user chose since.
    QColor color() const;
    void setColor(const QColor &color);

    QRectF fieldRect() const;
    QRectF brightnessRect() const;
    QRectF swatchRect() const;

signals:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Part { None, Field, Brightness };
    void track(QPointF position);

    Layout m_layout;
    double m_hue = 0; // 0 to 1
    double m_saturation = 0;
    double m_brightness = 0;
    QColor m_color;
    Part m_tracking = Part::None;
};

} // namespace ui
