// A frame's pass through the frame cache: in through the cache's own target, through the colour
// chain on the kit's processing thread, and back out as a texture (and a picture).

#include "engine/OverCache.h"

#include "engine/SharedGlContext.h"
#include "engine/TexturePicture.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/QtGeometry.h"
#include "platform/gpu/ProcessingContext.h"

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

OverCache::Sent OverCache::sendFrame(FrameBufferObject *frame)
{
    return frame ? startPass(frame, true, false, {}) : Sent::Failed;
}

OverCache::FrameTexture OverCache::receiveFrame()
{
    return finishPass(nullptr, nullptr).value_or(FrameTexture{});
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
    if (startPass(frame, mayTrade, picture != nullptr, pictureSize) == Sent::Failed)
        return std::nullopt;
    return finishPass(frame, picture);
}

OverCache::Sent OverCache::startPass(
    FrameBufferObject *frame, bool mayTrade, bool withPicture, QSize pictureSize)
{
    // A frame of another renderer may be in the chain: it needs the GL lock back after its
    // wait, so this one waits for it without holding the lock.
    std::unique_lock frameLock(m_frameMutex, std::try_to_lock);
    if (!frameLock.owns_lock()) {
        unlockSharedGlContext();
        frameLock.lock();
        if (!lockSharedGlContext())
            return Sent::Failed;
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
    const QSize shownSize = withPicture ? pictureSizeFor(frame, pictureSize) : QSize();
    if (filtering) {
        // A frame read back smaller than it is made needs its last pass no larger.
        m_outp->setUsefulSize(shownSize);
        sendToChain();
    }
    m_pass = Pass{std::move(frameLock), incoming, filtering, shownSize};
    // The result is the chain's, or the cache's copy, unless the frame went nowhere.
    return trade || filtering ? Sent::Taken : Sent::Kept;
}

std::optional<OverCache::FrameTexture> OverCache::finishPass(
    FrameBufferObject *frame, QImage *picture)
{
    if (!m_pass)
        return std::nullopt;
    // Holds the frame lock until the frame is out.
    const Pass pass = std::move(*m_pass);
    m_pass.reset();
    FrameTexture result = pass.incoming;
    if (pass.filtering) {
        // Without an answer in time the frame fails: sent on unfiltered it would pass for a
        // finished one.
        const auto filtered = filterFrame();
        if (!filtered)
            return std::nullopt;
        result = *filtered;
    }
    if (picture)
        *picture = readPicture(frame, result, pass.shownSize);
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

void OverCache::sendToChain()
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
}

std::optional<OverCache::FrameTexture> OverCache::filterFrame()
{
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
