#include "HalfRedFilter.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/gpu/ProcessingContext.h"
#include "platform/gpu/StillPicture.h"
#include "tests/ChildCase.h"

#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kCaches = 4;
constexpr int kFramesEach = 32;
constexpr int kSide = 128;
const char kLastBlockRan[] = "the last block queued ran";

} // namespace

// A test process (and the program) may end while the kit's processing queue still has frames
// to filter and GL objects to give back: the process ends with status 0 and nothing run on
// the queue meets an object that the process's end has destroyed. The work is done in a child
// process, which returns from its case, and so from main, as soon as the work is queued.
TEST(ProcessExit, EndsCleanlyWithGpuWorkStillQueued)
{
    if (!testsupport::inChildCase()) {
        const testsupport::ChildRun child = testsupport::runCurrentCaseInChild();
        EXPECT_TRUE(testsupport::endedCleanly(child)) << child.output.toStdString();
        EXPECT_TRUE(child.output.contains(QString::fromLatin1(kLastBlockRan)))
            << "the queue's work was dropped, not run";
        return;
    }

    if (!sharedGlContext())
        createSharedGlContext();
    ASSERT_TRUE(sharedGlContext());
    auto item = std::make_shared<VideoItem>();
    item->renderSize = {double(kSide), double(kSide)};
    QImage picture(kSide, kSide, QImage::Format_RGBA8888);
    picture.fill(Qt::red);
    for (int i = 0; i < kCaches; ++i) {
        std::shared_ptr<OverCache> cache = OverCache::createPrivateCache();
        cache->cacheItem_ar(item, {halfRed(), halfRed()});
        // A frame that gives up waiting leaves its run of the chain on the queue.
        cache->setFilterWaitForTesting(std::chrono::milliseconds(0));
        for (int frame = 0; frame < kFramesEach; ++frame) {
            ASSERT_TRUE(lockSharedGlContext());
            FrameBufferObject *target = createGlRenderTarget(kSide, kSide);
            cache->render_tt(target, 0);
            deleteGlRenderTarget(target);
            unlockSharedGlContext();
            // A still picture sent through nothing and dropped: its texture goes back on the
            // queue.
            if (std::shared_ptr<gpu::StillPicture> still = gpu::StillPicture::create(picture))
                still->processImage();
        }
        // The cache's last holder can be a run on the queue (the chain's output holds its
        // delegate while it reports): its destructor then takes the shared context there, and
        // the queue's next run takes the kit's own back.
        gpu::ProcessingContext::shared().runAsync([cache = std::move(cache)] {});
    }
    gpu::ProcessingContext::shared().runAsync([] {
        std::puts(kLastBlockRan);
        std::fflush(stdout);
    });
}
