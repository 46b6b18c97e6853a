/*
 * Lays out and paints one picker row. It is an ImageView thumbnail plus three labels that ignore
 * mouse input, so every press lands on the cell itself. resizeEvent places the children,
 * paintEvent draws the background tint for selection and a separator line, and a press followed by
 * a release together decide whether tapped() is emitted.
 */
#include "platform/ui/PhotoPickerCell.h"

#include "platform/ui/ImageView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// Pixel sizes shared by resizeEvent and paintEvent.
constexpr int kThumbnailSide = 60;
constexpr int kGap = 10;
constexpr int kCheckWidth = 30;

QLabel *makeLabel(QWidget *parent, const QString &style)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(style);
    // Lets presses over the text reach the cell, so its press and release handlers see them.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

PhotoPickerCell::PhotoPickerCell(QWidget *parent)
    : QWidget(parent)
{
    m_thumbnail = new ImageView(this);
    m_thumbnail->setContentMode(ImageView::ContentMode::AspectFill);
    m_thumbnail->setClipsToBounds(true);
    m_thumbnail->setBackgroundColor(QColor(230, 230, 230));
    m_title = makeLabel(this, QStringLiteral("color: black; font-size: 16px;"));
    m_detail = makeLabel(this, QStringLiteral("color: rgb(142, 142, 147); font-size: 13px;"));
    m_check = makeLabel(this, QStringLiteral("color: rgb(0, 122, 255); font-size: 20px;"));
    m_check->setText(QStringLiteral("\u2713"));
    m_check->setAlignment(Qt::AlignCenter);
    // Shown only by setSelected(true).
    m_check->hide();
    // A starting size; the list resizes the cell to its row.
    resize(320, kHeight);
}

void PhotoPickerCell::setThumbnail(const QImage &image)
{
    m_thumbnail->setImage(image);
}

QImage PhotoPickerCell::thumbnail() const
{
    return m_thumbnail->image();
}

void PhotoPickerCell::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString PhotoPickerCell::title() const
{
    return m_title->text();
}

void PhotoPickerCell::setDetail(const QString &detail)
{
    m_detail->setText(detail);
}

QString PhotoPickerCell::detail() const
{
    return m_detail->text();
}

void PhotoPickerCell::setSelected(bool selected)
{
    m_selected = selected;
    m_check->setVisible(selected);
    // A repaint is needed because paintEvent picks the background from m_selected.
    update();
}

void PhotoPickerCell::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a tap; any other button disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PhotoPickerCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A touch that became a scroll never arrives here: the list takes its release.
    const bool tap = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    // Disarmed at once so a later stray release cannot emit.
    m_pressed = false;
    if (tap)
        emit tapped();
}

void PhotoPickerCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_selected ? QColor(217, 235, 250) : Qt::white);
    // A 1-pixel separator along the bottom edge, starting right of the thumbnail column at 60 + 2
    // * 10 = 80.
    painter.fillRect(
        QRect(kThumbnailSide + 2 * kGap, height() - 1, width(), 1), QColor(200, 199, 204));
}

void PhotoPickerCell::resizeEvent(QResizeEvent *)
{
    // The thumbnail shrinks in short rows: at height 64 its side is 60 and its top is 2; at height
    // 50 its side is 46.
    const int side = std::min(kThumbnailSide, height() - 4);
    m_thumbnail->setGeometry(kGap, (height() - side) / 2, side, side);
    const int textLeft = kGap + side + kGap;
    // Text gets what is left beside the check column: at width 320, text starts at 80 and is 320 -
    // 80 - 30 - 10 = 200 wide; it never goes below 0.
    const int textWidth = std::max(0, width() - textLeft - kCheckWidth - kGap);
    m_title->setGeometry(textLeft, height() / 2 - 20, textWidth, 22);
    m_detail->setGeometry(textLeft, height() / 2 + 2, textWidth, 18);
    m_check->setGeometry(width() - kCheckWidth - kGap, 0, kCheckWidth, height());
}

} // namespace ui

#include "moc_PhotoPickerCell.cpp"
