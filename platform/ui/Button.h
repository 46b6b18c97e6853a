#pragma once

#include "platform/ui/Control.h"

#include <QColor>
#include <QHash>
#include <QImage>

namespace ui {

// A custom button: an image and a title per state (normal, highlighted, disabled, selected,
// each falling back to normal), an optional background and corner radius, and a glow under
// the finger when it shows touches. clicked() is its touch-up-inside. Main thread only.
class Button : public Control {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Disabled, Selected };

    explicit Button(QWidget *parent = nullptr);

    void setImage(const QImage &image, State state = State::Normal);
    QImage image(State state) const { return m_images.value(state); }
    void setTitle(const QString &title)
    {
        m_title = title;
        update();
    }
    QString title() const { return m_title; }
    void setTitleColor(const QColor &color, State state = State::Normal);
    void setTitleFont(const QFont &font)
    {
        m_font = font;
        update();
    }
    void setBackgroundColor(const QColor &color)
    {
        m_background = color;
        update();
    }
    QColor backgroundColor() const { return m_background; }
    void setCornerRadius(double radius)
    {
        m_cornerRadius = radius;
        update();
    }
    // A line of `width` points along the button's edge, following its corners; none at 0.
    void setBorder(double width, const QColor &color)
    {
        m_borderWidth = width;
        m_borderColor = color;
        update();
    }
    void setShowsTouchWhenHighlighted(bool shows) { m_showsTouch = shows; }
    // Draw the image above the title, the title in a line along the bottom, as bar items do;
    // by default the title stands beside the image.
    void setTitleUnderImage(bool under)
    {
        m_titleUnderImage = under;
        update();
    }

    // The font the title is drawn in, the box it is drawn in (which may run past the button
    // when the title and image do not fit side by side), and the title as drawn there: cut
    // with an ellipsis when it is wider than the box allows.
    QFont titleFont() const;
    QRectF titleRect() const;
    QString shownTitle() const;
    // Where the image is drawn: its size shrunk to fit its room, centred there.
    QRectF imageRect() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }

    // The state whose looks are drawn now.
    State state() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T> T lookFor(const QHash<State, T> &looks) const;

    QHash<State, QImage> m_images;
    QHash<State, QColor> m_titleColors;
    QString m_title;
    QFont m_font;
    QColor m_background;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    QColor m_borderColor;
    bool m_showsTouch = false;
    bool m_selected = false;
    bool m_titleUnderImage = false;
};

} // namespace ui
