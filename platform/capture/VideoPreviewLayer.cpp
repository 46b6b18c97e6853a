/*
 * Shows a session's newest camera picture in a widget. captureVideo, on the reading thread, stores
 * each picture under the mutex and posts at most one repaint to the main thread. paintEvent takes
 * the stored picture, scales it by the gravity and draws it turned by the capture orientation
 * about the widget's centre.
 */
#include "platform/capture/VideoPreviewLayer.h"

#include "platform/capture/RecordingWriter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace capture {

VideoPreviewLayer::VideoPreviewLayer(std::shared_ptr<CaptureSession> session, QWidget *parent)
    : QWidget(parent)
    , m_session(std::move(session))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_session->addOutput(this);
}

VideoPreviewLayer::~VideoPreviewLayer()
{
    m_session->removeOutput(this);
}

void VideoPreviewLayer::setVideoGravity(Gravity gravity)
{
    m_gravity = gravity;
    update();
}

void VideoPreviewLayer::setOrientation(int orientation)
{
    m_orientation = orientation;
    update();
}

void VideoPreviewLayer::captureVideo(const VideoSample &sample)
{
    std::lock_guard lock(m_mutex);
    m_newest = sample.buffer;
    // While a repaint is queued, a new picture only replaces the stored one; the queued call
    // clears the flag before update(), so the next picture queues again.
    if (m_updatePending)
        return;
    m_updatePending = true;
    // Queued to the main thread; Qt drops the call if the layer is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            {
                std::lock_guard lock(m_mutex);
                m_updatePending = false;
            }
            update();
        },
        Qt::QueuedConnection);
}

void VideoPreviewLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    std::shared_ptr<const video::PixelBuffer> picture;
    {
        std::lock_guard lock(m_mutex);
        picture = m_newest;
    }
    if (!picture || width() <= 0 || height() <= 0)
        return;
    // The picture as the movie shows it: its size after the turn of the orientation.
    const core::AffineTransform turn
        = transformForCaptureOrientation(m_orientation, picture->width(), picture->height());
    const core::Size shown = turn.apply(
        core::Size{static_cast<double>(picture->width()), static_cast<double>(picture->height())});
    // A quarter turn swaps the sides and may give negative components, hence the absolute values:
    // a 1920 x 1080 picture shows as 1080 x 1920.
    const double shownW = std::abs(shown.width);
    const double shownH = std::abs(shown.height);
    const double fitW = width() / shownW;
    const double fitH = height() / shownH;
    // Fill takes the larger ratio, so the picture covers the widget and is cropped; fit takes the
    // smaller, so it shows whole.
    const double scale
        = m_gravity == Gravity::ResizeAspectFill ? std::max(fitW, fitH) : std::min(fitW, fitH);
    const int drawW = std::max(1, static_cast<int>(std::lround(picture->width() * scale)));
    const int drawH = std::max(1, static_cast<int>(std::lround(picture->height() * scale)));
    const QImage image = m_converter.toImage(*picture, drawW, drawH);
    if (image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is drawn centred on the origin after the origin moves to the widget's centre, so
    // the turn, with its translation left out, pivots about that centre.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.setTransform(QTransform(turn.a, turn.b, turn.c, turn.d, 0, 0), true);
    painter.drawImage(QPointF(-drawW / 2.0, -drawH / 2.0), image);
}

} // namespace capture

#include "moc_VideoPreviewLayer.cpp"
