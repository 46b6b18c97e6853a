/*
 * Paints a button from per-state looks kept in hashes. state() picks disabled, then highlighted,
 * then selected or normal, and lookFor falls back to the normal entry when the state has none.
 * imageRect and titleRect place the image and title side by side, or put the title on a bottom
 * line. paintEvent draws the background, border, title, image and touch glow in that order.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Border.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace ui {

Button::Button(QWidget *parent)
    : Control(parent)
{
    // The normal title colour is white, so a title with no colour set is still drawn.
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
    // Checked in priority order: a disabled button never looks highlighted or selected.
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

QFont Button::titleFont() const
{
    // A font with neither a pixel size nor a point size counts as unset, and the widget's own font
    // is used.
    return m_font.pixelSize() > 0 || m_font.pointSizeF() > 0 ? m_font : font();
}

QRectF Button::imageRect() const
{
    const QImage image = lookFor(m_images);
    if (image.isNull())
        return {};
    QRectF room(rect());
    if (m_titleUnderImage && !m_title.isEmpty())
        room.setBottom(room.bottom() - QFontMetricsF(titleFont()).height());
    // Drawn at its size, shrunk to fit, centred.
    const QSizeF drawn = QSizeF(image.size()).boundedTo(room.size()).expandedTo(QSizeF(0, 0));
    QRectF box(QPointF(), QSizeF(image.size()).scaled(drawn, Qt::KeepAspectRatio));
    box.moveCenter(room.center());
    if (!m_titleUnderImage && !m_title.isEmpty()) {
        const qreal textWidth = QFontMetricsF(titleFont()).horizontalAdvance(m_title);
        // With the title beside it, the image and the title's width are centred together across
        // the button.
        box.moveLeft((width() - box.width() - textWidth) / 2);
    }
    return box;
}

QRectF Button::titleRect() const
{
    if (m_title.isEmpty())
        return {};
    const QFontMetricsF metrics(titleFont());
    if (m_titleUnderImage)
        return QRectF(0, height() - metrics.height(), width(), metrics.height());
    const QRectF imageBox = imageRect();
    // Without an image, the title takes the whole button and is centred there.
    if (imageBox.isNull())
        return QRectF(rect());
    return QRectF(imageBox.right(), 0, metrics.horizontalAdvance(m_title), height());
}

QString Button::shownTitle() const
{
    const QFontMetricsF metrics(titleFont());
    const QRectF box = titleRect().intersected(QRectF(rect()));
    return metrics.elidedText(m_title, Qt::ElideRight, box.width());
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
    if (m_borderWidth > 0)
        drawBorder(painter, QRectF(rect()), m_cornerRadius, m_borderWidth, m_borderColor);
    // A state without an image of its own shows the normal one dimmed.
    if (!m_images.contains(state()) && state() != State::Normal)
        painter.setOpacity(0.5);
    if (!m_title.isEmpty()) {
        painter.setFont(titleFont());
        painter.setPen(lookFor(m_titleColors));
        painter.drawText(titleRect(), Qt::AlignCenter, shownTitle());
    }
    const QRectF imageBox = imageRect();
    if (!imageBox.isNull())
        painter.drawImage(imageBox, lookFor(m_images));
    painter.setOpacity(1);
    if (m_showsTouch && isHighlighted()) {
        QRadialGradient glow(QRectF(rect()).center(), std::min(width(), height()) / 2.0);
        glow.setColorAt(0, QColor(255, 255, 255, 180));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.fillRect(rect(), glow);
    }
}

} // namespace ui

#include "moc_Button.cpp"
