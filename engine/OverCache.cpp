#include "engine/OverCache.h"

#include "engine/GlDraw.h"
#include "engine/RgbaBuffer.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/core/DispatchQueue.h"
#include "platform/gpu/ProcessingContext.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Never destroyed with the process: its GL objects would outlive the shared context.
std::shared_ptr<OverCache> *&instanceSlot()
{
    static auto *slot = new std::shared_ptr<OverCache>;
    return slot;
}

std::mutex &instanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

void printLine(const char *text)
{
    std::printf("%s", text);
    std::fflush(stdout);
}

} // namespace

std::shared_ptr<OverCache> OverCache::sharedCache()
{
    std::lock_guard lock(instanceMutex());
    std::shared_ptr<OverCache> &instance = *instanceSlot();
    if (!instance)
        instance.reset(new OverCache);
    return instance;
}

void OverCache::releaseCache()
{
    std::shared_ptr<OverCache> released;
    {
        std::lock_guard lock(instanceMutex());
        released = std::move(*instanceSlot());
    }
}

OverCache::~OverCache()
{
    destroyCache();
}

void OverCache::cacheItem_ar(const std::shared_ptr<VideoItem> &item, const FilterList &list)
{
    printLine("OverCache cacheitem\n");
    destroyCache();
    m_ar = list;
    if (!lockSharedGlContext())
        return;
    if (!m_copyh)
        m_copyh = createCopyProgram();
    const int width = item ? int(uint32_t(item->renderSize.width)) : 0;
    const int height = item ? int(uint32_t(item->renderSize.height)) : 0;
    m_obj = createGlRenderTarget(width, height);
    m_buf = createGlRenderTarget(width, height);
    if (!m_ar.empty() && m_obj) {
        m_inp = gpu::TextureInput::create(m_obj->texture, QSize(width, height));
        m_outp = gpu::TextureOutput::create();
        m_outp->setDelegate(weak_from_this());
        std::shared_ptr<gpu::Output> previous = m_inp;
        for (const auto &filter : m_ar) {
            previous->addTarget(filter);
            previous = filter;
        }
        previous->addTarget(m_outp);
    }
    unlockSharedGlContext();
}

void OverCache::destroyCache()
{
    printLine("OverCache dealloc\n");
    const bool locked = lockSharedGlContext() != nullptr;
    if (locked) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_BLEND);
        deleteGlRenderTarget(m_buf);
        deleteCopyProgram(m_copyh);
        // The kit's texture input only borrows the texture, so it goes with its target.
        deleteGlRenderTarget(m_obj);
    }
    m_buf = nullptr;
    m_copyh = nullptr;
    m_obj = nullptr;
    m_objHasFrame = false;
    if (m_inp)
        m_inp->removeAllTargets();
    m_inp.reset();
    for (const auto &filter : m_ar)
        filter->removeAllTargets();
    m_ar.clear();
    m_outp.reset();
    if (locked)
        unlockSharedGlContext();
}

void OverCache::copyTexture(FrameBufferObject *into, GLuint texture)
{
    bindGlRenderTarget(into);
    const TextureBlit blit{texture, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, kBlitReplace};
    drawTextureQuad(m_copyh, &blit);
}

void OverCache::render_tt(FrameBufferObject *frame, float)
{
    if (!frame)
        return;
    // Targets that could not be made are never drawn through.
    if (m_obj && m_copyh) {
        copyTexture(m_obj, frame->texture);
        glFinish();
        m_objHasFrame = true;
    }
    if (m_renderHook) {
        // Taken out first, so the hook may set the next one.
        Hook hook = std::move(m_renderHook);
        m_renderHook = nullptr;
        hook();
    }
    if (!m_ar.empty() && m_inp && m_outp && m_copyh)
        filterFrame(frame);
    if (m_drawHook) {
        Hook hook = m_drawHook;
        if (m_buf && m_copyh)
            copyTexture(m_buf, frame->texture);
        core::mainQueue().async(std::move(hook));
    }
}

void OverCache::filterFrame(FrameBufferObject *frame)
{
    uint64_t token = 0;
    {
        std::lock_guard lock(m_flightMutex);
        token = ++m_lastToken;
        m_waitingToken = token;
        m_buf2 = frame;
        s_ka = false;
    }
    // Runs on the processing queue just before the chain, so the result knows its frame.
    std::weak_ptr<OverCache> weakSelf = weak_from_this();
    gpu::ProcessingContext::shared().runAsync([weakSelf, token] {
        if (auto self = weakSelf.lock())
            self->m_runningToken = token;
    });
    m_inp->processTexture(0);

    // EGL keeps a context on one thread at a time: the kit's callback needs the shared
    // context while this thread waits, still holding the GL mutex.
    gl::GlContext::clearCurrent();
    {
        std::unique_lock lock(m_flightMutex);
        if (!m_flightDone.wait_for(lock, m_filterWait.load(), [this] { return s_ka; })) {
            // The frame goes on unfiltered; a late result finds no frame waiting.
            m_waitingToken = 0;
            m_buf2 = nullptr;
        }
    }
    useSharedGlContext();
}

void OverCache::newFrameReadyFromTextureOutput(gpu::TextureOutput *output)
{
    glFinish();
    std::lock_guard lock(m_flightMutex);
    if (!m_buf2 || m_waitingToken != m_runningToken)
        return;
    useSharedGlContext();
    copyTexture(m_buf2, output->texture());
    glFinish();
    gl::GlContext::clearCurrent();
    m_buf2 = nullptr;
    m_waitingToken = 0;
    s_ka = true;
    m_flightDone.notify_all();
}

QImage OverCache::getImage()
{
    if (!lockSharedGlContext())
        return {};
    QImage image;
    if (m_obj && m_objHasFrame) {
        bindGlRenderTarget(m_obj);
        RGBABuffer buffer;
        buffer.width = int(m_obj->width);
        buffer.height = int(m_obj->height);
        buffer.data = static_cast<uint32_t *>(
            std::calloc(size_t(buffer.width) * buffer.height, sizeof(uint32_t)));
        if (buffer.data) {
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, buffer.width, buffer.height, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data);
            // Row 0 of the frame is the top of the picture: no swap.
            image = RGBABufferToImage(buffer, 0, 1);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    unlockSharedGlContext();
    return image;
}

void OverCache::doWhenRender(Hook hook)
{
    lockGlMutex();
    m_renderHook = std::move(hook);
    unlockGlMutex();
}

void OverCache::doWhenDraw(Hook hook)
{
    lockGlMutex();
    m_drawHook = std::move(hook);
    unlockGlMutex();
}

core::Size OverCache::fixSize(core::Size size)
{
    return {double(int(size.width / 16) * 16), double(int(size.height / 16) * 16)};
}
