#include "engine/FrameInChain.h"

#include "engine/OverCache.h"
#include "engine/PackedNv12Output.h"

FrameInChain::FrameInChain(PackedNv12Output &packed, FramesInFlight &inFlight)
    : m_packed(packed)
    , m_inFlight(inFlight)
{
}

QString FrameInChain::send(const std::shared_ptr<OverCache> &cache, FrameBufferObject *frame,
    const std::shared_ptr<video::PixelBuffer> &destination, FramesInFlight::Done &done,
    FramesInFlight::Finished &finished)
{
    const OverCache::Sent sent = cache->sendFrame(frame);
    if (sent == OverCache::Sent::Failed)
        return QStringLiteral("the colour filters did not finish the frame");
    m_cache = cache;
    m_destination = destination;
    m_done = std::move(done);
    done = nullptr;
    // The next frame would be drawn over this one's result.
    if (sent == OverCache::Sent::Kept)
        receive(finished);
    return {};
}

void FrameInChain::receive(FramesInFlight::Finished &finished)
{
    if (empty())
        return;
    // Taken out first: whoever renders next finds the chain free.
    const std::shared_ptr<OverCache> cache = std::move(m_cache);
    const std::shared_ptr<video::PixelBuffer> destination = std::move(m_destination);
    FramesInFlight::Done done = std::move(m_done);
    m_done = nullptr;

    const OverCache::FrameTexture result = cache->receiveFrame();
    const int w = destination->width(), h = destination->height();
    QString failed;
    if (!result.texture) {
        failed = QStringLiteral("the colour filters did not finish the frame");
    } else {
        const QSize resultSize(result.width, result.height);
        // A result at the frame's size is read back as it is and converted on the CPU; one
        // the chain made at another size is scaled into the planes by the GL at once.
        if (resultSize == QSize(w, h) && queueReadBack(result.texture, destination, done, finished))
            return;
        if (!m_packed.write(result.texture, resultSize, *destination))
            failed = QStringLiteral("the %1 x %2 destination frame cannot be drawn into")
                         .arg(w)
                         .arg(h);
    }
    m_inFlight.finish(0, finished);
    finished.add(std::move(done), failed);
}

bool FrameInChain::queueReadBack(GLuint texture,
    const std::shared_ptr<video::PixelBuffer> &destination, FramesInFlight::Done &done,
    FramesInFlight::Finished &finished)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool queued = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE
        && m_inFlight.queue(destination, done, finished);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return queued;
}
