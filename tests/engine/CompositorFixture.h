#pragma once

#include "engine/CurrentTrackTransform.h"
#include "engine/ORVCompositor.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "platform/media/AsynchronousVideoCompositionRequest.h"
#include "platform/media/VideoCompositionInstruction.h"

#include <gtest/gtest.h>

#include <memory>

// A compositor over the shared GL context with an instruction for one source track (kTrack),
// no edit transform and no item cached by an earlier test: frames pass the frame cache
// unfiltered.
class CompositorFixture : public testing::Test {
protected:
    static constexpr int32_t kTrack = 1;

    void SetUp() override
    {
        if (!sharedGlContext())
            createSharedGlContext();
        ASSERT_TRUE(sharedGlContext());
        OverCache::releaseCache();
        setCurrentTrackTransform(core::AffineTransform::identity());
        instruction->layerInstructions.push_back(
            std::make_shared<media::VideoCompositionLayerInstruction>(kTrack));
        compositor = std::make_unique<ORVCompositor>();
    }

    // One frame of `source` through the compositor in `context` (told to it first); null, with
    // the reason as a test failure, when it could not be rendered.
    std::shared_ptr<video::PixelBuffer> renderThrough(
        const std::shared_ptr<media::VideoCompositionRenderContext> &context,
        const std::shared_ptr<video::PixelBuffer> &source)
    {
        compositor->renderContextChanged(context);
        const media::AsynchronousVideoCompositionRequest request(
            core::MediaTime{0, 30}, instruction, context, {{kTrack, source}}, {});
        QString error;
        auto frame = compositor->newRenderedPixelBufferForRequest_error(request, &error);
        EXPECT_TRUE(frame) << error.toStdString();
        return frame;
    }

    std::shared_ptr<media::VideoCompositionInstruction> instruction
        = std::make_shared<media::VideoCompositionInstruction>();
    std::unique_ptr<ORVCompositor> compositor;
};
