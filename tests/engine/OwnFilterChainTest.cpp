#include "engine/OwnFilterChain.h"
#include "GlFrames.h"
#include "engine/ColorVideoParam.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/media/Asset.h"
#include "platform/media/ExportSession.h"
#include "tests/ClipFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

// The preview's record: red gain and a vignette.
ColorParam previewRecord()
{
    ColorParam p{};
    p.rm = 0.3f;
    p.bvig = 1;
    p.start = 0.2f;
    p.end = 0.6f;
    return p;
}

// The export's record: red and green gains down, blue up.
ColorParam exportRecord()
{
    ColorParam p{};
    p.rm = -0.5f;
    p.gm = -0.3f;
    p.bm = 0.4f;
    return p;
}

// A frame through the shared cache, as the player's renderer sends one: the target's pixels
// after the chain.
QImage previewFrame(FrameBufferObject *scratch)
{
    if (!lockSharedGlContext())
        return {};
    testsupport::fillRows(scratch, 0, int(scratch->height), QColor(120, 100, 80));
    const bool rendered = OverCache::sharedCache()->render_tt(scratch, 0);
    const QImage image = rendered ? testsupport::readTarget(scratch) : QImage();
    unlockSharedGlContext();
    return image;
}

// An export runs through a chain of its own: while it runs, the preview's frames keep coming
// out of the shared chain as before, none of the export's frames passes the shared cache, and
// the file shows the export's colours.
TEST(OwnFilterChain, AnExportLeavesThePreviewsChainAsItIs)
{
    createSharedGlContext();
    ASSERT_TRUE(sharedGlContext());
    QImage picture(320, 240, QImage::Format_RGBA8888);
    picture.fill(QColor(120, 100, 80));
    const QString clip = testsupport::pictureClip("own-chain", picture, 2);
    ASSERT_FALSE(clip.isEmpty());
    auto asset = media::Asset::fromFile(clip);
    EditCmdHistory history;

    const ColorParam preview = previewRecord();
    auto previewItem = history.applycmdVideo2_ss(asset, {0, 0});
    const FilterList previewFilters = ColorVideoParam::createArrayWithParam(&preview);
    OverCache::sharedCache()->cacheItem_ar(previewItem, previewFilters);
    ASSERT_TRUE(lockSharedGlContext());
    FrameBufferObject *scratch = createGlRenderTarget(320, 240);
    unlockSharedGlContext();
    ASSERT_TRUE(scratch);
    const QImage before = previewFrame(scratch);
    ASSERT_FALSE(before.isNull());

    std::atomic<bool> exportFrameInSharedCache{false};
    const auto markShared = [&] { exportFrameInSharedCache = true; };

    const ColorParam colours = exportRecord();
    auto exportItem = history.applycmdVideo2_ss(asset, {0, 0});
    ASSERT_EQ(exportItem->renderSize, (core::Size{320, 240}));
    useOwnFilterChain(exportItem, ColorVideoParam::createArrayWithParam(&colours));
    QTemporaryDir folder;
    const QString out = folder.filePath("out_own_chain.mp4");
    auto session
        = media::ExportSession::create(exportItem->ass, media::ExportPreset::HighestQuality);
    session->setVideoComposition(exportItem->videoComposition);
    session->setOutputURL(out);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    std::promise<void> done;
    auto ended = done.get_future();
    session->exportAsynchronously([&] { done.set_value(); });

    // The preview goes on while the export runs; its frames come out as before.
    bool previewRanDuringExport = false;
    while (ended.wait_for(std::chrono::milliseconds(0)) == std::future_status::timeout) {
        const QImage during = previewFrame(scratch);
        ASSERT_FALSE(during.isNull());
        EXPECT_TRUE(testsupport::near(during.pixelColor(160, 120), before.pixelColor(160, 120), 0));
        EXPECT_TRUE(testsupport::near(during.pixelColor(2, 2), before.pixelColor(2, 2), 0));
        previewRanDuringExport = true;
        // Set after the preview's own frame, so only a frame of the export can trip it.
        OverCache::sharedCache()->doWhenRender(markShared);
        if (ended.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready)
            break;
        OverCache::sharedCache()->doWhenRender({});
    }
    ended.wait();
    OverCache::sharedCache()->doWhenRender({});
    ASSERT_EQ(session->status(), media::ExportSession::Status::Completed)
        << session->error().toStdString();
    EXPECT_TRUE(previewRanDuringExport);
    EXPECT_FALSE(exportFrameInSharedCache) << "an exported frame went through the preview's cache";

    const FilterList &held = OverCache::sharedCache()->ar();
    ASSERT_EQ(held.size(), previewFilters.size());
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i], previewFilters[i]) << "the preview's filter " << i << " was replaced";
    const QImage after = previewFrame(scratch);
    EXPECT_TRUE(testsupport::near(after.pixelColor(160, 120), before.pixelColor(160, 120), 0));
    EXPECT_TRUE(testsupport::near(after.pixelColor(2, 2), before.pixelColor(2, 2), 0));

    // The file has the export's colours: red and green down, blue up, from the grey picture.
    const QImage frame = testsupport::firstFrame(out, QSize(320, 240));
    ASSERT_FALSE(frame.isNull());
    const QColor got = frame.pixelColor(160, 120);
    EXPECT_LT(got.red(), 90);
    EXPECT_LT(got.green(), 90);
    EXPECT_GT(got.blue(), 95);

    ASSERT_TRUE(lockSharedGlContext());
    deleteGlRenderTarget(scratch);
    unlockSharedGlContext();
    OverCache::releaseCache();
}

} // namespace
