#include "platform/gpu/TextureOutput.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/ProcessingContext.h"

namespace gpu {

void TextureOutput::setDelegate(std::weak_ptr<TextureOutputDelegate> delegate)
{
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

GLuint TextureOutput::texture() const
{
    std::lock_guard lock(m_mutex);
    return m_frame ? m_frame->texture() : 0;
}

QSize TextureOutput::size() const
{
    std::lock_guard lock(m_mutex);
    return m_frame ? m_frame->size() : QSize();
}

void TextureOutput::setUsefulSize(QSize size)
{
    std::lock_guard lock(m_mutex);
    m_usefulSize = size;
}

QSize TextureOutput::usefulSize(QSize offered) const
{
    std::lock_guard lock(m_mutex);
    return m_usefulSize.isEmpty() ? offered : m_usefulSize.boundedTo(offered);
}

void TextureOutput::newFrameReady(const std::shared_ptr<Framebuffer> &frame, double, int)
{
    std::shared_ptr<TextureOutputDelegate> delegate;
    {
        std::lock_guard lock(m_mutex);
        m_frame = frame;
        delegate = m_delegate.lock();
    }
    // The delegate reads the texture from another context: the pass must be complete first.
    glFinish();
    if (delegate)
        delegate->newFrameReadyFromTextureOutput(this);
    // Give up whatever context the delegate made current, so its owner can take it back.
    ProcessingContext::shared().makeCurrent();
}

} // namespace gpu
