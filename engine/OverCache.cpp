/*
 * Keeps one shared frame cache in a mutex-guarded slot, makes private caches on request, and
 * rebuilds a cache's render targets and filter chain when asked. A rebuild happens at once only if
 * the main thread gets both the frame lock and the GL lock within kMainThreadGlWait. Otherwise it
 * is parked in m_pending for the next frame, and filterCount reports the parked list until then.
 * getImage reads the unfiltered copy back under the GL lock, and the hook setters touch only
 * m_hookMutex.
 */
#include "engine/OverCache.h"

#include "engine/GlDraw.h"
#include "engine/RgbaBuffer.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/core/ConsoleLog.h"
#include "platform/gl/ReadPixels.h"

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
    // The instance is made lazily under the mutex, so concurrent first calls share one object.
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
        // The instance is moved out under the lock but dropped after it, so a destructor that
        // waits for the GL lock never runs with instanceMutex held; other holders keep the cache
        // alive until they let go.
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
    // A null item gives a 0x0 request: replace then keeps the list and its count but builds no
    // targets or chain.
    const int width = item ? int(uint32_t(item->renderSize.width)) : 0;
    const int height = item ? int(uint32_t(item->renderSize.height)) : 0;
    request({width, height, list});
}

void OverCache::destroyCache()
{
    // An empty replacement deletes everything held and leaves the list empty.
    request({});
}

void OverCache::request(Replacement replacement)
{
    // Both waits are bounded. While a frame holds the frame lock, including across its filter
    // wait, or the GL lock is busy, the request is parked instead.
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
    // Only the newest parked request survives; an earlier one is overwritten.
    std::lock_guard lock(m_pendingMutex);
    m_pending = std::move(replacement);
}

std::size_t OverCache::filterCount()
{
    {
        std::lock_guard lock(m_pendingMutex);
        // A parked list takes precedence because the next frame makes it before rendering.
        if (m_pending)
            return m_pending->list.size();
    }
    return m_filterCount;
}

void OverCache::replace(const Replacement &replacement)
{
    destroyHeld();
    m_ar = replacement.list;
    m_filterCount = m_ar.size();
    if (replacement.width <= 0 || replacement.height <= 0)
        return;
    if (!m_copyh)
        m_copyh = createCopyProgram();
    // The GL view's copy (m_buf) is made at the first frame with a draw hook: an export's
    // cache never has one.
    m_obj = createGlRenderTarget(replacement.width, replacement.height);
    // With an empty list or no target, m_inp and m_outp stay null and frames get no chain.
    if (!m_ar.empty() && m_obj) {
        m_inp = gpu::TextureInput::create(
            m_obj->texture, QSize(replacement.width, replacement.height));
        m_outp = gpu::TextureOutput::create();
        // Results come back through newFrameReadyFromTextureOutput; the weak reference keeps the
        // output from owning the cache.
        m_outp->setDelegate(weak_from_this());
        std::shared_ptr<gpu::Output> previous = m_inp;
        // For list [A, B] this wires input -> A -> B -> output.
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
    // Nothing is left bound to the targets deleted below.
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
    // Every link from the input and from each listed filter is cut, so filters the caller also
    // holds no longer feed this chain.
    if (m_inp)
        m_inp->removeAllTargets();
    m_inp.reset();
    for (const auto &filter : m_ar)
        filter->removeAllTargets();
    m_ar.clear();
    m_filterCount = 0;
    m_outp.reset();
    // shownPicture() reads this from any thread, hence the hook mutex.
    std::lock_guard lock(m_hookMutex);
    m_shownPicture = QImage();
}

void OverCache::copyTexture(FrameBufferObject *into, const FrameTexture &from)
{
    bindGlRenderTarget(into);
    // Sampling depends on whether the sizes match: a 1920x1080 source into a 1920x1080 target is a
    // same-size copy, and any difference selects the other mode.
    setBlitSampling(
        from.texture, from.width == int(into->width) && from.height == int(into->height));
    const TextureBlit blit{from.texture, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, kBlitReplace};
    drawTextureQuad(m_copyh, &blit);
}

QImage OverCache::shownPicture()
{
    std::lock_guard lock(m_hookMutex);
    return m_shownPicture;
}

QImage OverCache::getImage()
{
    // m_obj changes only under the GL lock, so the lock alone gives a whole picture.
    if (!lockSharedGlContextFor(kMainThreadGlWait))
        return {};
    QImage image;
    // A fresh target has m_objHasFrame false, so it yields a null image.
    if (m_obj && m_objHasFrame) {
        bindGlRenderTarget(m_obj);
        RGBABuffer buffer;
        buffer.width = int(m_obj->width);
        buffer.height = int(m_obj->height);
        buffer.data = static_cast<uint32_t *>(
            std::calloc(size_t(buffer.width) * buffer.height, sizeof(uint32_t)));
        // If the allocation fails, the image stays null and the framebuffer is still unbound.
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

void OverCache::doWhenDraw(Hook hook, QSize shownSize, const void *owner)
{
    std::lock_guard lock(m_hookMutex);
    m_drawHook = std::move(hook);
    m_drawSize = shownSize;
    m_drawOwner = owner;
}

void OverCache::forgetDrawHookOf(const void *owner)
{
    std::lock_guard lock(m_hookMutex);
    // A null owner never clears anything, even a hook that was set without an owner.
    if (!owner || owner != m_drawOwner)
        return;
    m_drawHook = {};
    m_drawSize = {};
    m_drawOwner = nullptr;
}

core::Size OverCache::fixSize(core::Size size)
{
    // Example: 1000.5 x 721 becomes 992 x 720.
    return {double(int(size.width / 16) * 16), double(int(size.height / 16) * 16)};
}
