/*
 * Uploads a QImage as the framebuffer of a chain head and runs the chain over it on the processing
 * thread, either queued or with a bounded wait. create() uploads synchronously on that thread and
 * records the size. processImage() queues notifyTargets with time 0. processImageSync() blocks on
 * a condition variable, shared with the queued completion, until the completion fires or the
 * time-out passes.
 */
#include "platform/gpu/StillPicture.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/GpuLog.h"
#include "platform/gpu/ProcessingContext.h"

#include <condition_variable>
#include <mutex>

namespace gpu {

std::shared_ptr<StillPicture> StillPicture::create(const QImage &image)
{
    ProcessingContext &processing = ProcessingContext::shared();
    if (image.isNull() || !processing.isValid()) {
        qCWarning(lcGpu).noquote() << QStringLiteral("no picture to process");
        return {};
    }
    std::shared_ptr<Framebuffer> frame;
    processing.runSync([&] {
        GLint maxSize = 0;
        // The query must run inside runSync, where the processing context is current. With a limit
        // of 4096, an 8192 x 4096 picture becomes 4096 x 2048.
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        QImage fitted = image;
        if (image.width() > maxSize || image.height() > maxSize)
            fitted = image.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        frame = Framebuffer::fromImage(fitted);
    });
    if (!frame)
        return {};
    std::shared_ptr<StillPicture> picture(new StillPicture);
    picture->m_size = frame->size();
    picture->setFramebuffer(std::move(frame));
    return picture;
}

void StillPicture::processImage(std::function<void()> completion)
{
    // The run holds the picture, so dropping the source meanwhile does not cut it short.
    ProcessingContext::shared().runAsync(
        [self = shared_from_this(), completion = std::move(completion)] {
            self->notifyTargets(0);
            if (completion)
                completion();
        });
}

bool StillPicture::processImageSync(std::chrono::milliseconds timeout)
{
    // Already on the processing thread, the chain runs directly, with no queued run or wait, and
    // counts as finished.
    if (ProcessingContext::shared().isProcessingThread()) {
        notifyTargets(0);
        return true;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable finished;
        bool flag = false;
    };
    // Shared with the completion, which may still run after a time-out returned.
    auto done = std::make_shared<Done>();
    processImage([done] {
        {
            std::lock_guard lock(done->mutex);
            done->flag = true;
        }
        done->finished.notify_all();
    });
    std::unique_lock lock(done->mutex);
    // The predicate covers spurious wake-ups and a flag set before the wait began; at time-out it
    // returns the flag's current value.
    return done->finished.wait_for(lock, timeout, [&] { return done->flag; });
}

} // namespace gpu
