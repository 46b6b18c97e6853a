#include "engine/OverCache.h"

#include "engine/GlDraw.h"
#include "engine/RgbaBuffer.h"
#include "engine/SharedGlContext.h"
#include "engine/TexturePicture.h"
#include "engine/VideoItem.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/QtGeometry.h"
#include "platform/gl/ReadPixels.h"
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

std::shared_ptr<OverCache> OverCache::createPrivateCache()
{
    return std::shared_ptr<OverCache>(new OverCache);
}

OverCache::~OverCache()
{
    // Nobody else holds the cache, so no frame is in flight.
    if (!lockSharedGlContext())
        return;
    destroyHeld();
    unlockSharedGlContext();
}

void OverCache::cacheItem_ar(const std::shared_ptr<VideoItem> &item, const FilterList &list)
{
    printLine("OverCache cacheitem\n");
    const int width = item ? int(uint32_t(item->renderSize.width)) : 0;
    const int height = item ? int(uint32_t(item->renderSize.height)) : 0;
    request({width, height, list});
}

void OverCache::destroyCache()
{
    request({});
}

void OverCache::request(Replacement replacement)
{
    std::unique_lock frame(m_frameMutex, kMainThreadGlWait);
    if (frame.owns_lock() && lockSharedGlContextFor(kMainThreadGlWait)) {
        {
            // This one is newer than any left for a frame to make.
            std::lock_guard lock(m_pendingMutex);
            m_pending.reset();
        }
        replace(replacement);
        unlockSharedGlContext();
        return;
    }
    std::lock_guard lock(m_pendingMutex);
    m_pending = std::move(replacement);
}

void OverCache::replace(const Replacement &replacement)
{
    destroyHeld();
    m_ar = replacement.list;
    if (replacement.width <= 0 || replacement.height <= 0)
        return;
    if (!m_copyh)
        m_copyh = createCopyProgram();
    // The GL view's copy (m_buf) is made at the first frame with a draw hook: an export's
    // cache never has one.
    m_obj = createGlRenderTarget(replacement.width, replacement.height);
    if (!m_ar.empty() && m_obj) {
        m_inp = gpu::TextureInput::create(
            m_obj->texture, QSize(replacement.width, replacement.height));
        m_outp = gpu::TextureOutput::create();
        m_outp->setDelegate(weak_from_this());
        std::shared_ptr<gpu::Output> previous = m_inp;
        for (const auto &filter : m_ar) {
            previous->addTarget(filter);
            previous = filter;
        }
        previous->addTarget(m_outp);
    }
}

void OverCache::destroyHeld()
{
    printLine("OverCache dealloc\n");
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    deleteGlRenderTarget(m_buf);
    deleteCopyProgram(m_copyh);
    // The kit's texture input only borrows the texture, so it goes with its target.
    deleteGlRenderTarget(m_obj);
    deleteGlRenderTarget(m_shownTarget);
    m_buf = nullptr;
    m_copyh = nullptr;
    m_obj = nullptr;
    m_shownTarget = nullptr;
    m_objHasFrame = false;
    if (m_inp)
        m_inp->removeAllTargets();
    m_inp.reset();
    for (const auto &filter : m_ar)
        filter->removeAllTargets();
    m_ar.clear();
    m_outp.reset();
    std::lock_guard lock(m_hookMutex);
    m_shownPicture = QImage();
}

void OverCache::copyTexture(FrameBufferObject *into, const FrameTexture &from)
{
    bindGlRenderTarget(into);
    setBlitSampling(
        from.texture, from.width == int(into->width) && from.height == int(into->height));
    const TextureBlit blit{from.texture, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, kBlitReplace};
    drawTextureQuad(m_copyh, &blit);
}

bool OverCache::render_tt(FrameBufferObject *frame, float)
{
    if (!frame)
        return false;
    const std::optional<FrameTexture> result = process(frame, false);
    if (!result)
        return false;
    if (result->texture != frame->texture && m_copyh)
        copyTexture(frame, *result);
    return true;
}

OverCache::FrameTexture OverCache::renderFrame(
    FrameBufferObject *frame, float, QImage *picture, QSize pictureSize)
{
    if (!frame)
        return {};
    return process(frame, true, picture, pictureSize).value_or(FrameTexture{});
}

QSize OverCache::pictureSizeFor(const FrameBufferObject *frame, QSize shown)
{
    const QSize whole(int(frame->width), int(frame->height));
    QSize size = shown.isEmpty() ? whole : shown.boundedTo(whole);
    std::lock_guard lock(m_hookMutex);
    if (m_drawHook) {
        const QSize drawn = core::scaledDownInto(whole, m_drawSize);
        if (drawn.width() > size.width())
            size = drawn;
    }
    return size;
}

QImage OverCache::readPicture(FrameBufferObject *frame, const FrameTexture &result, QSize size)
{
    if (result.width == size.width() && result.height == size.height())
        return readTexturePicture(result.texture, size.width(), size.height());
    if (!m_copyh)
        return {};
    FrameBufferObject *target = frame;
    if (size != QSize(int(frame->width), int(frame->height))) {
        if (!m_shownTarget
            || QSize(int(m_shownTarget->width), int(m_shownTarget->height)) != size) {
            deleteGlRenderTarget(m_shownTarget);
            m_shownTarget = createGlRenderTarget(size.width(), size.height());
        }
        target = m_shownTarget;
    }
    if (!target)
        return {};
    copyTexture(target, result);
    return readTexturePicture(target->texture, size.width(), size.height());
}

std::optional<OverCache::FrameTexture> OverCache::process(
    FrameBufferObject *frame, bool mayTrade, QImage *picture, QSize pictureSize)
{
    // A frame of another renderer may be in the chain: it needs the GL lock back after its
    // wait, so this one waits for it without holding the lock.
    std::unique_lock frameLock(m_frameMutex, std::try_to_lock);
    if (!frameLock.owns_lock()) {
        unlockSharedGlContext();
        frameLock.lock();
        if (!lockSharedGlContext())
            return std::nullopt;
    }
    {
        std::optional<Replacement> pending;
        {
            std::lock_guard lock(m_pendingMutex);
            pending.swap(m_pending);
        }
        if (pending)
            replace(*pending);
    }
    Hook renderHook;
    {
        // Taken out first, so the hook may set the next one.
        std::lock_guard lock(m_hookMutex);
        renderHook = std::move(m_renderHook);
        m_renderHook = nullptr;
    }
    // A render hook may look at the frame, so with one set the frame keeps its picture.
    const bool trade = mayTrade && !renderHook && m_obj && frame->width == m_obj->width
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
    if (renderHook)
        renderHook();
    FrameTexture result = incoming;
    const QSize shownSize = picture ? pictureSizeFor(frame, pictureSize) : QSize();
    if (filtering) {
        // A frame read back smaller than it is made needs its last pass no larger.
        m_outp->setUsefulSize(shownSize);
        // Without an answer in time the frame fails: sent on unfiltered it would pass for a
        // finished one.
        const auto filtered = filterFrame();
        if (!filtered)
            return std::nullopt;
        result = *filtered;
    }
    if (picture)
        *picture = readPicture(frame, result, shownSize);
    Hook drawHook;
    {
        std::lock_guard lock(m_hookMutex);
        drawHook = m_drawHook;
        // The GL view shows the picture the frame was read back as; only a frame that was not
        // costs a copy of its own.
        m_shownPicture = drawHook && picture ? *picture : QImage();
    }
    if (drawHook) {
        if (!picture && !m_buf && m_obj)
            m_buf = createGlRenderTarget(int(m_obj->width), int(m_obj->height));
        if (!picture && m_buf && m_copyh)
            copyTexture(m_buf, result);
        core::mainQueue().async(std::move(drawHook));
    }
    return result;
}

QImage OverCache::shownPicture()
{
    std::lock_guard lock(m_hookMutex);
    return m_shownPicture;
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

    // The chain runs in the kit's own context. Meanwhile this thread holds neither the GL lock
    // nor the shared context, so others draw; the frame lock keeps the targets as they are.
    unlockSharedGlContext();
    std::optional<FrameTexture> result;
    {
        std::unique_lock lock(m_flightMutex);
        if (m_flightDone.wait_for(lock, m_filterWait.load(), [this] { return s_ka; }))
            result = m_result;
        else
            m_waitingToken = 0; // a late result finds no frame waiting
    }
    if (!lockSharedGlContext())
        return std::nullopt;
    return result;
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
    // m_obj changes only under the GL lock, so the lock alone gives a whole picture.
    if (!lockSharedGlContextFor(kMainThreadGlWait))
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
            gl::readPixels(
                0, 0, buffer.width, buffer.height, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data);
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
    std::lock_guard lock(m_hookMutex);
    m_renderHook = std::move(hook);
}

void OverCache::doWhenDraw(Hook hook, QSize shownSize)
{
    std::lock_guard lock(m_hookMutex);
    m_drawHook = std::move(hook);
    m_drawSize = shownSize;
}

core::Size OverCache::fixSize(core::Size size)
{
    return {double(int(size.width / 16) * 16), double(int(size.height / 16) * 16)};
}
