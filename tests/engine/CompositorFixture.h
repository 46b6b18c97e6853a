#pragma once

#include "engine/CurrentTrackTransform.h"
#include "engine/ORVCompositor.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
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

    std::shared_ptr<media::VideoCompositionInstruction> instruction
        = std::make_shared<media::VideoCompositionInstruction>();
    std::unique_ptr<ORVCompositor> compositor;
};
