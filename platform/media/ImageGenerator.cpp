/*
 * Produces still pictures of an asset's first video track. copyCGImageAtTime checks the asset and
 * time, decodes through one VideoTrackReader kept for the generator's life, and converts to a
 * QImage no larger than the capped picture size, then applies the optional track transform and
 * maximum size. generateCGImagesAsynchronouslyForTimes runs that same call for each time on a
 * serial queue made on first use. cancelAllCGImageGeneration bumps a generation counter that
 * queued batches compare against, and m_mutex keeps the caller's thread and the queue from using
 * the reader at once.
 */
#include "platform/media/ImageGenerator.h"

#include "platform/media/MediaLimits.h"
#include "platform/media/VideoTrackReader.h"

#include <QTransform>
#include <cmath>

namespace media {

ImageGenerator::ImageGenerator(std::shared_ptr<const Asset> asset)
    : m_asset(std::move(asset))
{
}

ImageGenerator::~ImageGenerator()
{
    // Bumping the generation first makes queued batches answer their remaining times as cancelled
    // instead of decoding them.
    cancelAllCGImageGeneration();
    // The queue finishes what it runs before the reader goes.
    m_queue.reset();
}

QImage ImageGenerator::copyCGImageAtTime(
    const core::MediaTime &time, core::MediaTime *actualTime, QString *error)
{
    auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return QImage();
    };
    std::lock_guard lock(m_mutex);
    // A failed or erroring asset reports its own error string.
    if (!m_asset || m_asset->status() == Asset::Status::Failed || !m_asset->errorString().isEmpty())
        return failed(m_asset ? m_asset->errorString() : QStringLiteral("no asset"));
    const auto videos = m_asset->tracksWithMediaType(MediaType::Video);
    if (videos.empty())
        return failed(QStringLiteral("the asset has no video track"));
    // Only times in [0, duration) are served: for a 10 s asset, 10 s itself is refused.
    if (!time.isValid() || time < core::MediaTime::zero() || time >= m_asset->duration())
        return failed(QStringLiteral("%1 s lies outside the asset").arg(time.seconds()));
    if (!m_reader)
        m_reader = std::make_unique<VideoTrackReader>(*videos.front());
    core::MediaTime actual = time;
    // actual starts as the requested time, and the reader may replace it with the frame's own
    // time.
    auto buffer = m_reader->frameAt(time, &actual);
    if (!buffer)
        return failed(m_reader->error().isEmpty()
                ? QStringLiteral("no picture at %1 s").arg(time.seconds())
                : m_reader->error());
    // A picture larger than the program makes is scaled down while it is converted.
    const core::Size size = cappedPictureSize({double(buffer->width()), double(buffer->height())});
    video::FrameConverter converter;
    QImage image = converter.toImage(*buffer, int(size.width), int(size.height));
    if (image.isNull())
        return failed(QStringLiteral("cannot convert the picture"));
    if (m_appliesTransform) {
        // One of the eight turns and flips (the asset honours no other), so the picture keeps
        // its size; QImage::transformed places the result at the origin, so only the turn
        // matters.
        const core::AffineTransform t = videos.front()->preferredTransform();
        // The translation parts are zeroed, so only the turn or flip is applied.
        image = image.transformed(QTransform(t.a, t.b, t.c, t.d, 0, 0));
    }
    // A zero or negative side in the maximum size skips this step.
    if (m_maximumSize.width > 0 && m_maximumSize.height > 0
        && (image.width() > m_maximumSize.width || image.height() > m_maximumSize.height)) {
        const QSize box(
            static_cast<int>(m_maximumSize.width), static_cast<int>(m_maximumSize.height));
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // actualTime is written only on success.
    if (actualTime)
        *actualTime = actual;
    return image;
}

void ImageGenerator::generateCGImagesAsynchronouslyForTimes(
    std::vector<core::MediaTime> times, Handler handler)
{
    if (!m_queue)
        m_queue = std::make_unique<core::SerialQueue>("reelhue.media.imagegenerator");
    // Snapshot of the generation at queueing time: after a cancel, the batch's remaining times
    // report Cancelled with a null image, while a time already decoding finishes.
    const int generation = m_generation.load();
    m_queue->async([this, times = std::move(times), handler = std::move(handler), generation] {
        for (const core::MediaTime &time : times) {
            if (generation != m_generation.load()) {
                handler(time, QImage(), core::MediaTime::invalid(), Result::Cancelled, QString());
                continue;
            }
            core::MediaTime actual = core::MediaTime::invalid();
            QString error;
            const QImage image = copyCGImageAtTime(time, &actual, &error);
            // A null image counts as failed and carries the error text that copyCGImageAtTime
            // gave.
            handler(
                time, image, actual, image.isNull() ? Result::Failed : Result::Succeeded, error);
        }
    });
}

void ImageGenerator::cancelAllCGImageGeneration()
{
    ++m_generation;
}

} // namespace media
