#include "engine/OverCache.h"

#include "engine/GlDraw.h"
#include "engine/RgbaBuffer.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/gpu/ProcessingContext.h"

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
    core::consolePrint(core::ConsoleStream::Output, QString::fromLatin1(text));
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

void OverCache::copyTexture(FrameBufferObject *into, const FrameTexture &from)
{
    bindGlRenderTarget(into);
    setBlitSampling(
        from.texture, from.width == int(into->width) && from.height == int(into->height));
    const TextureBlit blit{from.texture, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, kBlitReplace};
    drawTextureQuad(m_copyh, &blit);
}

void OverCache::render_tt(FrameBufferObject *frame, float)
{
    if (!frame)
        return;
    const FrameTexture result = process(frame, false);
    if (result.texture != frame->texture && m_copyh)
        copyTexture(frame, result);
}

OverCache::FrameTexture OverCache::renderFrame(FrameBufferObject *frame, float)
{
    if (!frame)
        return {};
    return process(frame, true);
}

OverCache::FrameTexture OverCache::process(FrameBufferObject *frame, bool mayTrade)
{
    // A render hook may look at the frame, so with one set the frame keeps its picture.
    const bool trade = mayTrade && !m_renderHook && m_obj && frame->width == m_obj->width
        && frame->height == m_obj->height;
    FrameTexture incoming{frame->texture, int(frame->width), int(frame->height)};
    const bool filtering = !m_ar.empty() && m_inp && m_outp && m_copyh;
    if (trade) {
        std::swap(frame->texture, m_obj->texture);
        incoming.texture = m_obj->texture;
        if (m_inp)
            m_inp->setTexture(m_obj->texture);
        m_objHasFrame = true;
    } else if (m_obj && m_copyh) {
        // Targets that could not be made are never drawn through.
        copyTexture(m_obj, incoming);
        m_objHasFrame = true;
    }
    if (filtering)
        glFinish(); // the kit reads the copy from its own context
    if (m_renderHook) {
        // Taken out first, so the hook may set the next one.
        Hook hook = std::move(m_renderHook);
        m_renderHook = nullptr;
        hook();
    }
    FrameTexture result = incoming;
    if (filtering) {
        // Without an answer in time the frame goes on unfiltered.
        if (const auto filtered = filterFrame())
            result = *filtered;
    }
    if (m_drawHook) {
        Hook hook = m_drawHook;
        if (m_buf && m_copyh)
            copyTexture(m_buf, result);
        core::mainQueue().async(std::move(hook));
    }
    return result;
}

std::optional<OverCache::FrameTexture> OverCache::filterFrame()
{
    uint64_t token = 0;
    {
        std::lock_guard lock(m_flightMutex);
        token = ++m_lastToken;
        m_waitingToken = token;
        s_ka = false;
    }
    // Runs on the processing queue just before the chain, so the result knows its frame.
    std::weak_ptr<OverCache> weakSelf = weak_from_this();
    gpu::ProcessingContext::shared().runAsync([weakSelf, token] {
        if (auto self = weakSelf.lock())
            self->m_runningToken = token;
    });
    m_inp->processTexture(0);

    // The kit's callback needs no GL context, so this thread keeps the shared one current.
    std::unique_lock lock(m_flightMutex);
    if (m_flightDone.wait_for(lock, m_filterWait.load(), [this] { return s_ka; }))
        return m_result;
    // A late result finds no frame waiting.
    m_waitingToken = 0;
    return std::nullopt;
}

void OverCache::newFrameReadyFromTextureOutput(gpu::TextureOutput *output)
{
    // The output has finished the pass before it calls, so the waiting thread can read the
    // result from the shared context as it stands.
    const FrameTexture result{output->texture(), output->size().width(), output->size().height()};
    std::lock_guard lock(m_flightMutex);
    if (!m_waitingToken || m_waitingToken != m_runningToken)
        return;
    m_result = result;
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
