/*
 * Implements a tappable item-bar button. The factory builds a frame that mouse events pass
 * through; the frame holds an aspect-fit icon view, and an optional title label sits under it.
 * `type` picks one of the looks and `mode` marks the button selected when it is nonzero.
 * updateMode applies the look for the current pair. Touch-down selects the button and remembers
 * the previous mode; release inside flashes the button and takes the new mode from the delegate,
 * or toggles it; cancel restores the remembered mode. paintEvent draws only the border that
 * setLayerLook records for type 0.
 */
#include "editor/QKButtonItem.h"

#include "editor/IconImages.h"
#include "editor/QKButtonItemDelegate.h"
#include "platform/core/ConsoleLog.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The flat palette's sky blue as bytes (each component x 255, truncated).
const QColor kSkyBlue(52, 152, 219);
// The border of a selected type-0 button.
const QColor kTypeZeroBorder = QColor::fromRgbF(0.52f, 0.09f, 0.07f);
// The icon border of a selected type-3 button.
const QColor kTypeThreeBorder = QColor::fromRgbF(0.5f, 0.5f, 1.0f);
// The shadow colour of a selected type-4 button, used at alpha 0.7.
const QColor kSystemBlue(0, 122, 255);
// How long a tapped button takes to fade back from alpha 0.2 to 1.
constexpr double kFlashSeconds = 0.3;

} // namespace

QKButtonItem::QKButtonItem(QWidget *parent)
    : ui::Control(parent)
{
    // Routes Control's touch signals to the handlers of the same names.
    connect(this, &Control::touchDown, this, &QKButtonItem::touchDown);
    connect(this, &Control::touchUpInside, this, &QKButtonItem::touchUpInside);
    connect(this, &Control::touchUpOutside, this, &QKButtonItem::touchUpOutside);
    connect(this, &Control::touchCancel, this, &QKButtonItem::touchCancel);
}

QKButtonItem *QKButtonItem::createButton2_rect_imagerc_fontsize_ptr_icon_title(QWidget *parent,
    const QRectF &rect, const QRectF &imagerc, float fontsize, int64_t ptr, const QImage &icon,
    const QString &title)
{
    auto *button = new QKButtonItem(parent);
    button->setGeometry(rect.toRect());
    button->ptr = ptr;

    auto *frame = new QWidget(button);
    frame->setGeometry(imagerc.toRect());
    // Taps pass through the frame and its icon to the button itself.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->outview = frame;
    auto *image = new ui::ImageView(icon, frame);
    image->setGeometry(0, 0, int(imagerc.width()), int(imagerc.height()));
    image->setContentMode(ui::ImageView::ContentMode::AspectFit);
    button->imageview = image;
    button->originimage = icon;

    // A fontsize of 0.1 or less means no title label is made at all.
    if (fontsize > 0.1f) {
        auto *label = new QLabel(title, button);
        // The title reaches 10 points past each side of the icon, centred under it, but never
        // past the button: whatever lay outside it would be cut off by the button's edge.
        const double centre = imagerc.center().x();
        // For example, with a 60-wide rect and an icon at x 5 that is 50 wide, the centre is 30
        // and the half-width is min(35, 30, 30) = 30, so the label spans 0 to 60.
        const double halfWidth
            = std::min({imagerc.width() / 2 + 10, centre, rect.width() - centre});
        label->setGeometry(QRectF(centre - halfWidth, imagerc.y() + imagerc.height(), 2 * halfWidth,
            rect.height() - imagerc.y() - imagerc.height())
                               .toRect());
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        // The pixel size is rounded and kept at least 1.
        font.setPixelSize(std::max(1, qRound(fontsize)));
        label->setFont(font);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->label = label;
        button->styleLabel();
    }
    // Every button first takes the unselected type-2 look; the bar then applies its own type.
    button->type = 2;
    button->mode = 0;
    button->updateMode();
    button->show();
    return button;
}

QKButtonItem *QKButtonItem::createButton_rect_ptr_icon_title(
    QWidget *parent, const QRectF &rect, int64_t ptr, const QImage &icon, const QString &title)
{
    // The default icon frame is a square inset 5 on each side and 3 from the top, with an 8-pixel
    // title. For example, a 60-wide button gets (5, 3, 50, 50).
    return createButton2_rect_imagerc_fontsize_ptr_icon_title(
        parent, rect, QRectF(5, 3, rect.width() - 10, rect.width() - 10), 8, ptr, icon, title);
}

void QKButtonItem::setMode(int newMode)
{
    // The same mode returns early, so the look is not applied again.
    if (newMode == mode)
        return;
    mode = newMode;
    updateMode();
}

void QKButtonItem::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    styleLabel();
}

void QKButtonItem::styleLabel()
{
    if (!label)
        return;
    // Colours are written as #AARRGGBB; an invalid background becomes transparent.
    label->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: %3px;")
            .arg(m_titleColor.name(QColor::HexArgb),
                m_titleBackground.isValid() ? m_titleBackground.name(QColor::HexArgb)
                                            : QStringLiteral("transparent"))
            .arg(m_titleRadius));
}

void QKButtonItem::setLayerLook(
    double cornerRadius, bool clips, double borderWidth, const QColor &border)
{
    m_cornerRadius = cornerRadius;
    m_borderWidth = borderWidth;
    m_borderColor = border;
    // A mask is set only when clipping with a positive radius. It is built from the button's
    // current rect.
    if (clips && cornerRadius > 0) {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    } else {
        clearMask();
    }
    update();
}

void QKButtonItem::updateMode()
{
    // Any nonzero mode counts as selected, mode 2 included.
    const bool selected = mode != 0;
    ui::ImageView *icon = imageview;
    switch (type) {
    case 0:
        if (selected)
            setLayerLook(3, true, 1, kTypeZeroBorder);
        else
            setLayerLook(0, false, 0, {});
        break;
    case 1:
        // Selected type-1 buttons show white text on a dark rounded title; unselected ones show
        // black text with no background.
        m_titleRadius = selected ? 4 : 0;
        m_titleBackground = selected ? QColor::fromRgbF(0.1f, 0.1f, 0.1f) : QColor();
        m_titleColor = selected ? QColor(Qt::white) : QColor(Qt::black);
        styleLabel();
        break;
    case 2:
        // Types 2 and 3 differ only in radius and border colour; selection changes only the border
        // width, 2 or 0.
        if (icon) {
            icon->setCornerRadius(3);
            icon->setClipsToBounds(true);
            icon->setBorder(selected ? 2 : 0, kSkyBlue);
        }
        break;
    case 3:
        if (icon) {
            icon->setCornerRadius(18);
            icon->setClipsToBounds(true);
            icon->setBorder(selected ? 2 : 0, kTypeThreeBorder);
        }
        break;
    case 4:
        if (icon) {
            icon->setCornerRadius(18);
            icon->setClipsToBounds(true);
            icon->setBorder(0, {});
        }
        if (outview) {
            if (selected) {
                // A new shadow is made on each selection; setGraphicsEffect deletes any effect it
                // replaces.
                auto *shadow = new QGraphicsDropShadowEffect(outview);
                QColor color = kSystemBlue;
                color.setAlphaF(0.7f);
                shadow->setColor(color);
                shadow->setOffset(3, 3);
                shadow->setBlurRadius(6);
                outview->setGraphicsEffect(shadow);
            } else {
                outview->setGraphicsEffect(nullptr);
            }
        }
        break;
    case 5:
        // Both images are made once and reused while normalimage stays non-null.
        if (icon && normalimage.isNull()) {
            const int w = int(icon->width());
            const int h = int(icon->height());
            normalimage = CenteredIconImage(
                TintInvertedIconImage(originimage, 255, 255, 255), 2 * w, 2 * h, w, h);
            activeimage = CenteredIconImage(TintInvertedIconImage(originimage, kSkyBlue.red(),
                                                kSkyBlue.green(), kSkyBlue.blue()),
                2 * w, 2 * h, w, h);
        }
        if (icon)
            icon->setImage(selected ? activeimage : normalimage);
        break;
    case 6:
        if (normalimage.isNull()) {
            // Type 6 uses fixed sizes, whatever the icon view's size.
            normalimage = CircleBackedIconImage(InvertIconImage(originimage), 70, 70, 30, 30);
            activeimage = CircleBackedIconImage(
                TintInvertedIconImage(originimage, 255, 165, 0), 70, 70, 30, 30);
        }
        if (icon)
            icon->setImage(selected ? activeimage : normalimage);
        break;
    case 8:
        // Unselected type-8 buttons show the original icon; only the tinted one is cached.
        if (activeimage.isNull())
            activeimage
                = TintIconImage(originimage, kSkyBlue.red(), kSkyBlue.green(), kSkyBlue.blue());
        if (icon)
            icon->setImage(selected ? activeimage : originimage);
        break;
    default:
        // Type 7 and unknown types never change their look.
        break;
    }
}

void QKButtonItem::touchDown()
{
    core::consoleLog(QStringLiteral("touch down"));
    // The previous mode is kept for touchCancel to restore and for the toggle on release.
    oldmode = mode;
    setMode(1);
}

void QKButtonItem::touchUpInside()
{
    ui::setAlpha(this, 0.2);
    ui::Animation::animate(kFlashSeconds, {ui::AnimationChange::alpha(this, 1.0)});
    // The delegate's answer becomes the new mode. Without a delegate, the mode toggles from the
    // one before the press: oldmode 0 gives 1, and oldmode 2 gives 0.
    if (delegate)
        setMode(delegate->buttonClicked(this));
    else
        setMode(oldmode == 0 ? 1 : 0);
}

void QKButtonItem::touchUpOutside()
{
    core::consoleLog(QStringLiteral("touch outside"));
}

void QKButtonItem::touchCancel()
{
    core::consoleLog(QStringLiteral("touch cancel"));
    setMode(oldmode);
}

void QKButtonItem::paintEvent(QPaintEvent *)
{
    // Nothing is drawn until setLayerLook sets a positive width. With width 1 the stroke is inset
    // 0.5 and a radius of 3 becomes 2.5, so the stroke's outer edge follows the rounded corner.
    if (m_borderWidth <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = m_borderWidth / 2;
    painter.setPen(QPen(m_borderColor, m_borderWidth));
    const double radius = std::max(0.0, m_cornerRadius - inset);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

#include "moc_QKButtonItem.cpp"
