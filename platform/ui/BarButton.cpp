/*
 * Draws a bar button in one of two ways: its item's image tinted through its alpha, or its title
 * in a fixed 16 px font. It sizes itself to a box 44 high with 8 points of padding each side. A
 * button built from an item copies the item's title, enabled state and bold-for-Done style once,
 * at construction, and forwards clicks to the item's trigger.
 */
#include "platform/ui/BarButton.h"

#include "platform/ui/BarButtonItem.h"

#include <QPainter>

namespace ui {

namespace {

constexpr int kHeight = 44;
constexpr int kButtonPadding = 8;
constexpr int kFontSize = 16;

} // namespace

QImage tintedTemplate(const QImage &image, const QColor &color)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // SourceIn keeps the image's alpha and takes colour from the fill, so each opaque pixel
    // becomes the tint at its own opacity.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), color);
    return result;
}

BarButton::BarButton(BarButtonItem *item, const QColor &tint, QWidget *parent)
    : QAbstractButton(parent)
    , m_item(item)
    , m_tint(tint)
{
    setText(item->title());
    setEnabled(item->isEnabled());
    m_bold = item->style() == BarButtonItem::Style::Done;
    connect(this, &QAbstractButton::clicked, item, &BarButtonItem::trigger);
}

BarButton::BarButton(const QString &title, const QColor &tint, QWidget *parent)
    : QAbstractButton(parent)
    , m_tint(tint)
{
    setText(title);
}

QColor BarButton::effectiveTint() const
{
    if (m_item && m_item->tintColor().isValid())
        return m_item->tintColor();
    return m_tint;
}

QSize BarButton::sizeHint() const
{
    if (m_item && !m_item->image().isNull())
        return {std::max(int(m_item->image().deviceIndependentSize().width()) + 2 * kButtonPadding,
                    kHeight),
            kHeight};
    QFont font = this->font();
    font.setPixelSize(kFontSize);
    font.setBold(m_bold);
    return {QFontMetrics(font).horizontalAdvance(text()) + 2 * kButtonPadding, kHeight};
}

void BarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (isDown() || !isEnabled())
        painter.setOpacity(0.35);
    const QColor tint = effectiveTint();
    if (m_item && !m_item->image().isNull()) {
        const QImage image = tintedTemplate(m_item->image(), tint);
        // The image is shrunk to fit the button, keeping its aspect ratio, but never enlarged
        // beyond its own size; it is then centred.
        QRect target(
            QPoint(), image.size().scaled(size(), Qt::KeepAspectRatio).boundedTo(image.size()));
        target.moveCenter(rect().center());
        painter.drawImage(target, image);
        return;
    }
    QFont font = this->font();
    font.setPixelSize(kFontSize);
    font.setBold(m_bold);
    painter.setFont(font);
    painter.setPen(tint);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace ui

#include "moc_BarButton.cpp"
