#include "platform/media/LayerTransformCompositor.h"

#include <cmath>

namespace media {

namespace {

// Copies samples of one plane: a destination sample at (x, y) takes the source sample under
// the centre of its area, found through `inverse` in luma pixels; `subsampling` is 1 for luma
// and 2 for the chroma plane, whose samples each cover 2 x 2 luma pixels.
void copyPlane(const video::PixelBuffer &source, video::PixelBuffer &destination, int plane,
    const core::AffineTransform &inverse, int subsampling)
{
    const int bytesPerSample = plane == 0 ? 1 : 2;
    const int srcW = source.widthOfPlane(plane);
    const int srcH = source.heightOfPlane(plane);
    const int srcStride = source.bytesPerRowOfPlane(plane);
    const uint8_t *src = source.baseAddressOfPlane(plane);
    const int dstW = destination.widthOfPlane(plane);
    const int dstH = destination.heightOfPlane(plane);
    const int dstStride = destination.bytesPerRowOfPlane(plane);
    uint8_t *dst = destination.baseAddressOfPlane(plane);
    const double s = subsampling;
    for (int y = 0; y < dstH; ++y) {
        uint8_t *row = dst + static_cast<size_t>(y) * dstStride;
        // The centre of the first sample of the row, then one sample further per step.
        const core::Point start = inverse.apply(core::Point{0.5 * s, (y + 0.5) * s});
        const double stepX = inverse.a * s;
        const double stepY = inverse.b * s;
        for (int x = 0; x < dstW; ++x) {
            const double fx = (start.x + stepX * x) / s;
            const double fy = (start.y + stepY * x) / s;
            // Checked as doubles: a far-off position would not fit an int.
            if (!(fx >= 0 && fy >= 0 && fx < srcW && fy < srcH))
                continue;
            const int sx = static_cast<int>(fx);
            const int sy = static_cast<int>(fy);
            const uint8_t *from = src + static_cast<size_t>(sy) * srcStride + sx * bytesPerSample;
            uint8_t *to = row + x * bytesPerSample;
            to[0] = from[0];
            if (bytesPerSample == 2)
                to[1] = from[1];
        }
    }
}

bool invertible(const core::AffineTransform &t)
{
    return std::abs(t.a * t.d - t.b * t.c) > 1e-12;
}

} // namespace

void LayerTransformCompositor::drawTransformed(const video::PixelBuffer &source,
    const core::AffineTransform &transform, video::PixelBuffer &destination)
{
    if (!invertible(transform))
        return;
    const core::AffineTransform inverse = transform.inverted();
    copyPlane(source, destination, 0, inverse, 1);
    copyPlane(source, destination, 1, inverse, 2);
}

void LayerTransformCompositor::renderContextChanged(
    std::shared_ptr<VideoCompositionRenderContext> context)
{
    std::lock_guard lock(m_mutex);
    m_context = std::move(context);
}

void LayerTransformCompositor::startVideoCompositionRequest(
    std::shared_ptr<AsynchronousVideoCompositionRequest> request)
{
    std::shared_ptr<VideoCompositionRenderContext> context;
    {
        std::lock_guard lock(m_mutex);
        context = m_context;
    }
    auto destination = context ? context->newPixelBuffer() : nullptr;
    if (!destination) {
        request->finishWithError(QStringLiteral("no destination buffer"));
        return;
    }
    destination->fill(16, 128, 128);
    const auto &instruction = request->videoCompositionInstruction();
    if (instruction) {
        const auto &layers = instruction->layerInstructions;
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            const auto source = request->sourceFrameByTrackID((*layer)->trackID());
            if (source)
                drawTransformed(
                    *source, (*layer)->transformAt(request->compositionTime()), *destination);
        }
    }
    request->finishWithComposedVideoFrame(std::move(destination));
}

} // namespace media
