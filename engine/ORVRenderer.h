#pragma once

#include "engine/FramesInFlight.h"
#include "engine/GlPrograms.h"
#include "engine/ORVBasicRenderer.h"
#include "engine/PackedNv12Output.h"

class OverCache;

// The compositor's renderer: draws the source frame through the render transform into an RGBA
// target, lets the frame cache run the colour filters on it, and writes the result into the
// destination's luma and chroma planes, or, for frames that go to a screen, reads it back once
// as the destination's picture, at the size the screen shows it (shownSize). Without a source
// the destination becomes black.
class ORVRenderer final : public ORVBasicRenderer {
public:
    // Filters through `cache`, or through the shared frame cache when it is null.
    explicit ORVRenderer(std::shared_ptr<OverCache> cache = {});
    ~ORVRenderer() override;

    bool renderPixelBuffer_usingForegroundSourceBuffer_tt(
        const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time,
        QString *error = nullptr) override;
    // A frame that goes out as planes of the packed layout is left in flight (at most
    // FramesInFlight::kSlots); any other is drawn at once after those in flight finish.
    void renderPixelBufferLater(const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time, FrameDone done) override;
    void finishFramesInFlight() override;
    // How many frames are in flight; with the GL lock held.
    int framesInFlight() const { return m_inFlight ? m_inFlight->count() : 0; }

    // The conversion program and the destination size its target was made for (0 before the
    // first frame with a source).
    const YuvToRgbProgram *yuvToRgbProgram() const { return s_yuv2rgb; }
    int yuvWidth() const { return s_yuvw; }
    int yuvHeight() const { return s_yuvh; }

private:
    // Both hold the GL lock; they answer why the frame could not be drawn, or nothing.
    // With `later` a packed frame is queued in flight and takes `later` over (emptying it);
    // the frames finished to make room go into `finished`.
    QString renderSource(const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time, FrameDone *later,
        FramesInFlight::Finished &finished);
    QString renderBlack(const std::shared_ptr<video::PixelBuffer> &destination);

    std::shared_ptr<OverCache> m_cache;
    std::unique_ptr<PackedNv12Output> m_packed;
    std::unique_ptr<FramesInFlight> m_inFlight; // under the GL lock
    PlaneProgram *s_copy = nullptr;
    PlaneProgram *s_uvcopy = nullptr;
    YuvToRgbProgram *s_yuv2rgb = nullptr;
    int s_yuvw = 0;
    int s_yuvh = 0;
};
