#include "platform/ui/Button.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace ui {

Button::Button(QWidget *parent)
    : Control(parent)
{
    m_titleColors.insert(State::Normal, Qt::white);
    connect(this, &Control::touchUpInside, this, &Button::clicked);
}

void Button::setImage(const QImage &image, State state)
{
    m_images.insert(state, image);
    update();
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColors.insert(state, color);
    update();
}

Button::State Button::state() const
{
    if (!isEnabled())
        return State::Disabled;
    if (isHighlighted())
        return State::Highlighted;
    return m_selected ? State::Selected : State::Normal;
}

template <typename T> T Button::lookFor(const QHash<State, T> &looks) const
{
    return looks.value(state(), looks.value(State::Normal));
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_background.isValid()) {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        painter.fillPath(outline, m_background);
    }
    const QImage image = lookFor(m_images);
    // A state without an image of its own shows the normal one dimmed.
    if (!m_images.contains(state()) && state() != State::Normal)
        painter.setOpacity(0.5);
    QRectF imageBox;
    if (!image.isNull()) {
        // Drawn at its size, shrunk to fit, centred (beside the title when there is one).
        const QSizeF drawn = QSizeF(image.size()).boundedTo(size()).expandedTo(QSizeF(0, 0));
        const QSizeF fitted = QSizeF(image.size()).scaled(drawn, Qt::KeepAspectRatio);
        imageBox = QRectF(QPointF(), fitted);
        imageBox.moveCenter(QRectF(rect()).center());
    }
    if (!m_title.isEmpty()) {
        painter.setFont(m_font.pixelSize() > 0 || m_font.pointSizeF() > 0 ? m_font : font());
        const qreal textWidth = painter.fontMetrics().horizontalAdvance(m_title);
        if (!imageBox.isNull())
            imageBox.moveLeft((width() - imageBox.width() - textWidth) / 2);
        painter.setPen(lookFor(m_titleColors));
        const QRectF textBox(imageBox.isNull() ? 0 : imageBox.right(), 0,
            imageBox.isNull() ? width() : textWidth, height());
        painter.drawText(textBox, Qt::AlignCenter, m_title);
    }
    if (!imageBox.isNull())
        painter.drawImage(imageBox, image);
    painter.setOpacity(1);
    if (m_showsTouch && isHighlighted()) {
        QRadialGradient glow(QRectF(rect()).center(), std::min(width(), height()) / 2.0);
        glow.setColorAt(0, QColor(255, 255, 255, 180));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillRect(rect(), glow);
    }
}

} // namespace ui
