/*
 * Paints one table row (a white or grey ground, a bottom separator inset from the left, and an
 * accessory in a fixed column at the right) and lays out its title and image. Both subviews are
 * made only on first request, and creation, resize and accessory changes all rerun layoutSubviews.
 * Touches pass through the subviews to the cell itself, whose touch-up-inside becomes tapped().
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/ImageView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// Left margin, and also the gap between image and title; the accessory column takes
// kAccessoryWidth at the right edge.
constexpr int kInset = 15;
constexpr int kImageSide = 29;
constexpr int kAccessoryWidth = 38;
const QColor kTint(0, 122, 255);
const QColor kSelectedGround(217, 217, 217);
const QColor kSeparator(200, 199, 204);

void drawCheckmark(QPainter &p, const QPointF &centre)
{
    p.setPen(QPen(kTint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(centre + QPointF(-6, 0));
    tick.lineTo(centre + QPointF(-2, 4.5));
    tick.lineTo(centre + QPointF(6, -5));
    p.drawPath(tick);
}

void drawChevron(QPainter &p, const QPointF &centre)
{
    p.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-2.5, -6));
    chevron.lineTo(centre + QPointF(3.5, 0));
    chevron.lineTo(centre + QPointF(-2.5, 6));
    p.drawPath(chevron);
}

} // namespace

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : Control(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
    connect(this, &Control::touchUpInside, this, &TableViewCell::tapped);
}

QLabel *TableViewCell::textLabel()
{
    if (!m_text) {
        m_text = new QLabel(this);
        m_text->setStyleSheet(QStringLiteral("color: black; font-size: 17px;"));
        m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Lays out before showing, so the label never appears at its default place; a subclass's
        // layoutSubviews override runs here too.
        layoutSubviews();
        m_text->show();
    }
    return m_text;
}

ImageView *TableViewCell::imageView()
{
    if (!m_image) {
        m_image = new ImageView(this);
        m_image->setContentMode(ImageView::ContentMode::AspectFit);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        layoutSubviews();
        m_image->show();
    }
    return m_image;
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessory = type;
    layoutSubviews();
    update();
}

void TableViewCell::setSelected(bool selected, bool)
{
    m_selected = selected;
    update();
}

void TableViewCell::layoutSubviews()
{
    int x = kInset;
    if (m_image) {
        // Worked example for a 320 by 44 cell with an image and a check mark: the image sits at
        // (15, 7), 29 square, and the title runs from x 59 to 282, a width of 223.
        m_image->setGeometry(x, (height() - kImageSide) / 2, kImageSide, kImageSide);
        x += kImageSide + kInset;
    }
    if (m_text) {
        const int right = width() - (m_accessory == AccessoryType::None ? kInset : kAccessoryWidth);
        // std::max keeps the width at zero when the cell is narrower than its margins.
        m_text->setGeometry(x, 0, std::max(0, right - x), height());
    }
}

void TableViewCell::resizeEvent(QResizeEvent *)
{
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), isHighlighted() || m_selected ? kSelectedGround : QColor(Qt::white));
    // A half-unit line along the bottom edge, running from the left inset to the right edge.
    p.fillRect(QRectF(kInset, height() - 0.5, width() - kInset, 0.5), kSeparator);
    const QPointF accessoryCentre(width() - kAccessoryWidth / 2.0, height() / 2.0);
    if (m_accessory == AccessoryType::Checkmark)
        drawCheckmark(p, accessoryCentre);
    else if (m_accessory == AccessoryType::DisclosureIndicator)
        drawChevron(p, accessoryCentre);
}

} // namespace ui

#include "moc_TableViewCell.cpp"
