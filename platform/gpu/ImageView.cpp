#include "platform/gpu/ImageView.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/QtGeometry.h"
#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/FusedPass.h"
#include "platform/gpu/Input.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include <mutex>

namespace gpu {

// Reads each frame back and hands it to the view on the main thread. A filter run that ends
// here renders at the view's size already; any other frame is scaled down before the read.
class ImageViewInput final : public Input {
public:
    explicit ImageViewInput(ImageView *view)
        : m_view(view)
    {
    }

    // The view's size in pixels; frames larger than it are scaled down before the read-back.
    void setDisplaySize(QSize size)
    {
        std::lock_guard lock(m_mutex);
        m_displaySize = size;
    }

    QSize usefulSize(QSize offered) const override
    {
        return core::scaledDownInto(offered, displaySize());
    }

    void newFrameReady(const std::shared_ptr<Framebuffer> &frame, double, int location) override
    {
        if (location != 0 || !frame)
            return;
        QImage image = read(*frame);
        core::mainQueue().async([view = m_view, image = std::move(image)] {
            if (view)
                view->showFrame(image);
        });
    }

private:
    QImage read(Framebuffer &frame)
    {
        const QSize fitted = usefulSize(frame.size());
        if (fitted == frame.size())
            return frame.read();
        if (!m_scaled || m_scaled->size() != fitted)
            m_scaled = Framebuffer::create(fitted);
        // An empty run is a plain copy, sampled with linear filtering into the smaller size.
        if (!m_scaled || !FusedPass::render({}, frame, *m_scaled))
            return frame.read();
        return m_scaled->read();
    }

    QSize displaySize() const
    {
        std::lock_guard lock(m_mutex);
        return m_displaySize;
    }

    QPointer<ImageView> m_view;
    mutable std::mutex m_mutex;
    QSize m_displaySize;
    std::shared_ptr<Framebuffer> m_scaled; // processing thread only
};

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
    , m_input(std::make_shared<ImageViewInput>(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageView::~ImageView() = default;

std::shared_ptr<Input> ImageView::input() const
{
    return m_input;
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    m_input->setDisplaySize(event->size() * devicePixelRatio());
    QWidget::resizeEvent(event);
}

void ImageView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void ImageView::clear()
{
    m_image = QImage();
    update();
}

void ImageView::showFrame(const QImage &image)
{
    m_image = image;
    update();
    emit frameShown();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (m_image.isNull())
        return;
    QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(
        QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}

} // namespace gpu

#include "moc_ImageView.cpp"
