/*
 * Draws and animates one pop-over bubble. showMenuInView_fromRect_item wraps the item in a padded
 * content view and lets placePnMenu choose the frame, arrow side and arrow offset. It then puts
 * the bubble on a new overlay over the host and grows it from a 1×1 frame at the arrow tip while
 * fading in. dismissMenu shrinks back to the tip and fades out, then removeFromHost deletes the
 * overlay, and this view with it. releaseContent unparents the item before its holder is deleted,
 * so the item outlives the pop-over.
 */
#include "dubbing/PnMenuOptView.h"

#include "dubbing/PnMenuOptOverlay.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/Animation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPadding = 8;
constexpr double kAnimationSeconds = 0.2;
constexpr double kInset = 3;
constexpr double kArrowHalfWidth = 12;
constexpr double kArrowDepth = 15;
constexpr double kCornerRadius = 7;
const QColor kBubbleGrey = QColor::fromRgbF(0.95f, 0.95f, 0.95f);
const QColor kContentGrey(249, 249, 249);

QRect frameOf(const core::Rect &rect)
{
    // Rounds each of x, y, width and height on its own: (10.4, 5.6, 99.5, 20.2) becomes (10, 6,
    // 100, 20).
    return QRect(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
}

QRect tipFrame(QPoint tip)
{
    // The 1×1 frame at the arrow tip that the show animation starts from and the dismiss animation
    // ends at.
    return QRect(tip, QSize(1, 1));
}

} // namespace

PnMenuOptView::PnMenuOptView()
{
    // Empty and fully transparent until shown.
    setGeometry(0, 0, 0, 0);
    ui::setAlpha(this, 0);
}

PnMenuOptView::~PnMenuOptView()
{
    releaseContent();
}

void PnMenuOptView::releaseContent()
{
    // Only takes the item back while it still sits in this content view; an item the caller has
    // moved elsewhere is left alone.
    if (m_menuItems && m_contentView && m_menuItems->parentWidget() == m_contentView) {
        m_menuItems->hide();
        m_menuItems->setParent(nullptr);
    }
}

void PnMenuOptView::mkContentView()
{
    releaseContent();
    // After the item is rescued, the old content view and any other direct children are deleted.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    m_contentView = new QWidget(this);
    // The holder is the item plus 8 pixels on each side: a 200×100 item gives 216×116.
    m_contentView->resize(m_menuItems->size() + QSize(2 * kPadding, 2 * kPadding));
    m_menuItems->setParent(m_contentView);
    m_menuItems->setGeometry(QRect(QPoint(kPadding, kPadding), m_menuItems->size()));
    m_menuItems->setAutoFillBackground(true);
    QPalette palette = m_menuItems->palette();
    palette.setColor(QPalette::Window, kContentGrey);
    m_menuItems->setPalette(palette);
    m_menuItems->show();
}

void PnMenuOptView::setupFrameInView_fromRect(QWidget *host, const QRect &rect)
{
    const PnMenuPlacement placement
        = placePnMenu({double(m_contentView->width()), double(m_contentView->height())},
            {double(host->width()), double(host->height())},
            core::Rect(rect.x(), rect.y(), rect.width(), rect.height()));
    m_arrowDirection = placement.direction;
    m_arrowPosition = placement.arrowPosition;
    m_contentView->move(qRound(placement.holderOrigin.x), qRound(placement.holderOrigin.y));
    setGeometry(frameOf(placement.frame));
}

QPoint PnMenuOptView::arrowPoint() const
{
    const QRect f = geometry();
    // The arrow offset runs along the edge from the frame's left or top. With an Up arrow, a frame
    // at (50, 80) and offset 30, the tip is (80, 80); with no direction, the frame's centre is
    // used.
    const int along = qRound(m_arrowPosition);
    switch (m_arrowDirection) {
    case PnArrowDirection::Up:
        return {f.left() + along, f.top()};
    case PnArrowDirection::Down:
        return {f.left() + along, f.top() + f.height()};
    case PnArrowDirection::Left:
        return {f.left(), f.top() + along};
    case PnArrowDirection::Right:
        return {f.left() + f.width(), f.top() + along};
    case PnArrowDirection::None:
        break;
    }
    return f.center();
}

void PnMenuOptView::showMenuInView_fromRect_item(QWidget *host, const QRect &rect, QWidget *item)
{
    m_menuItems = item;
    mkContentView();
    setupFrameInView_fromRect(host, rect);

    // Each show makes a new overlay the size of the host, and this view is reparented into it.
    auto *overlay = new PnMenuOptOverlay(host);
    overlay->setGeometry(host->rect());
    setParent(overlay);
    overlay->show();
    overlay->raise();
    show();

    // The content stays hidden while the bubble grows and is shown when the animation completes,
    // if the view still exists.
    m_contentView->hide();
    const QRect placed = geometry();
    setGeometry(tipFrame(arrowPoint()));
    QPointer<PnMenuOptView> self(this);
    ui::Animation::animate(kAnimationSeconds,
        {ui::AnimationChange::alpha(this, 1), ui::AnimationChange::frame(this, placed)},
        [self](bool) {
            if (self)
                self->m_contentView->show();
        });
}

void PnMenuOptView::removeFromHost()
{
    releaseContent();
    QWidget *parent = parentWidget();
    // Deleting the overlay also deletes this view, its child; a view not on an overlay deletes
    // only itself.
    if (auto *overlay = qobject_cast<PnMenuOptOverlay *>(parent)) {
        overlay->hide();
        overlay->deleteLater();
    } else {
        hide();
        deleteLater();
    }
}

void PnMenuOptView::dismissMenu(bool animated)
{
    // A view with no parent was never shown or is already removed, so there is nothing to do.
    if (!parentWidget())
        return;
    if (!animated) {
        removeFromHost();
        return;
    }
    m_contentView->hide();
    QPointer<PnMenuOptView> self(this);
    ui::Animation::animate(kAnimationSeconds,
        {ui::AnimationChange::alpha(this, 0),
            ui::AnimationChange::frame(this, tipFrame(arrowPoint()))},
        [self](bool) {
            if (self)
                self->removeFromHost();
        });
}

void PnMenuOptView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBackground_inContext(QRectF(rect()), painter);
}

void PnMenuOptView::drawBackground_inContext(const QRectF &bounds, QPainter &context) const
{
    if (m_arrowDirection == PnArrowDirection::None)
        return;
    // The bubble is drawn 3 pixels inside the view's bounds.
    const QRectF r = bounds.adjusted(kInset, kInset, -kInset, -kInset);
    const double p = m_arrowPosition;
    context.setRenderHint(QPainter::Antialiasing, false);
    context.setPen(Qt::NoPen);
    QPainterPath path;
    QColor fill = kBubbleGrey;
    switch (m_arrowDirection) {
    case PnArrowDirection::Up: {
        // Up: the body is a rounded rectangle starting 12 pixels below the inset top. A triangle
        // from the tip (p, top) to that line, 24 pixels wide, is united with it.
        const double base = r.top() + kArrowHalfWidth;
        QPainterPath body;
        body.addRoundedRect(
            QRectF(r.left(), base, r.width(), r.bottom() - base), kCornerRadius, kCornerRadius);
        path.moveTo(p, r.top());
        path.lineTo(p + kArrowHalfWidth, base);
        path.lineTo(p - kArrowHalfWidth, base);
        path.closeSubpath();
        path = path.united(body);
        break;
    }
    case PnArrowDirection::Down:
        // The other sides fill only the arrow triangle: 15 pixels deep and 24 pixels wide at its
        // base.
        path.moveTo(p, r.bottom());
        path.lineTo(p - kArrowHalfWidth, r.bottom() - kArrowDepth);
        path.lineTo(p + kArrowHalfWidth, r.bottom() - kArrowDepth);
        fill = kContentGrey;
        break;
    case PnArrowDirection::Left:
        path.moveTo(r.left(), p);
        path.lineTo(r.left() + kArrowDepth, p - kArrowHalfWidth);
        path.lineTo(r.left() + kArrowDepth, p + kArrowHalfWidth);
        break;
    case PnArrowDirection::Right:
        path.moveTo(r.right(), p);
        path.lineTo(r.right() - kArrowDepth, p - kArrowHalfWidth);
        path.lineTo(r.right() - kArrowDepth, p + kArrowHalfWidth);
        fill = kContentGrey;
        break;
    case PnArrowDirection::None:
        break;
    }
    path.closeSubpath();
    context.fillPath(path, fill);
}

void PnMenuOptView::mousePressEvent(QMouseEvent *event)
{
    // Presses and releases on the bubble are accepted, so they do not reach the overlay and close
    // the pop-over.
    event->accept();
}

void PnMenuOptView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

#include "moc_PnMenuOptView.cpp"
