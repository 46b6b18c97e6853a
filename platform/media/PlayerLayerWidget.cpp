/*
 * Paints the player's current frame, placed by videoRect(), and repaints whenever frameChanged
 * fires. A change of player or gravity, a resize and a show each tell the player the pixel area
 * again. A player that is replaced or left behind gets an empty area back, so it returns to making
 * frames at the render size.
 */
#include "platform/media/PlayerLayerWidget.h"

#include "platform/media/Player.h"

#include <QPainter>
#include <algorithm>

namespace media {

PlayerLayerWidget::PlayerLayerWidget(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

PlayerLayerWidget::~PlayerLayerWidget()
{
    // A player left without a layer makes its pictures at their own size again.
    if (m_player)
        m_player->setShownArea({}, false);
}

void PlayerLayerWidget::setPlayer(Player *player)
{
    // Dropping the old connection first means a replaced player no longer repaints this widget,
    // and setting the same player again does not connect it twice.
    disconnect(m_connection);
    // The area is cleared only when the player really changes; the same player is simply told
    // again below.
    if (m_player && m_player != player)
        m_player->setShownArea({}, false);
    m_player = player;
    if (player)
        m_connection = connect(player, &Player::frameChanged, this, qOverload<>(&QWidget::update));
    tellShownArea();
    update();
}

void PlayerLayerWidget::setVideoGravity(VideoGravity gravity)
{
    m_gravity = gravity;
    tellShownArea();
    update();
}

void PlayerLayerWidget::resizeEvent(QResizeEvent *event)
{
    tellShownArea();
    QWidget::resizeEvent(event);
}

void PlayerLayerWidget::showEvent(QShowEvent *event)
{
    tellShownArea();
    QWidget::showEvent(event);
}

void PlayerLayerWidget::tellShownArea()
{
    if (!m_player || !isVisible())
        return;
    // A stretched picture needs as many pixels as one that covers the widget.
    const QSizeF pixels = QSizeF(size()) * devicePixelRatioF();
    // Covers is true for both ResizeAspectFill and Resize.
    m_player->setShownArea(pixels.toSize(), m_gravity != VideoGravity::ResizeAspect);
}

QRectF PlayerLayerWidget::videoRect(
    const QSizeF &picture, const QSizeF &bounds, VideoGravity gravity)
{
    // An empty picture also fills the bounds, which avoids dividing by zero below.
    if (gravity == VideoGravity::Resize || picture.isEmpty())
        return {QPointF(0, 0), bounds};
    const double sx = bounds.width() / picture.width();
    const double sy = bounds.height() / picture.height();
    // For a 1920x1080 picture in 800x600 bounds, sx is about 0.417 and sy about 0.556. Aspect
    // gives 800x450 at y=75; fill gives about 1067x600 at x≈-133.
    const double scale
        = gravity == VideoGravity::ResizeAspect ? std::min(sx, sy) : std::max(sx, sy);
    const QSizeF size = picture * scale;
    return {
        QPointF((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2), size};
}

void PlayerLayerWidget::paintEvent(QPaintEvent *)
{
    if (!m_player || m_player->currentFrame().isNull())
        return;
    const QImage &frame = m_player->currentFrame();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip keeps the overflowing edges of a fill within the widget.
    painter.setClipRect(rect());
    painter.drawImage(videoRect(frame.size(), size(), m_gravity), frame);
}

} // namespace media

#include "moc_PlayerLayerWidget.cpp"
