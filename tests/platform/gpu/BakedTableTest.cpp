#include "GpuTestSupport.h"

#include "platform/gpu/BakedTable.h"
#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/FusedPass.h"
#include "platform/gpu/ProcessingContext.h"
#include "platform/gpu/filters/ContrastFilter.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"
#include "platform/gpu/filters/ToneCurveFilter.h"
#include "platform/gpu/filters/VignetteFilter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gpu;

namespace {

// Larger than a colour table (64 x 4096 entries), so a steady run is worth baking.
constexpr QSize kLargeFrame(640, 480);

// The test picture blown up to `size`, each of its pixels a block of equal ones.
QImage blownUp(QSize size)
{
    return gputest::testPicture()
        .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGBA8888);
}

// The stages of a run and what they make of a colour at a position, in order.
struct StageRun {
    std::vector<std::shared_ptr<PixelFilter>> stages;

    std::vector<PixelFilter *> filters() const
    {
        std::vector<PixelFilter *> run;
        for (const auto &stage : stages)
            run.push_back(stage.get());
        return run;
    }
    Rgba reference(Rgba in, float x, float y) const
    {
        for (const auto &stage : stages)
            in = stage->reference(in, x, y);
        return in;
    }
};

StageRun colourStages()
{
    return {gputest::colourStages()};
}

std::shared_ptr<VignetteFilter> vignette()
{
    auto filter = VignetteFilter::create();
    filter->setStart(0.3f);
    filter->setEnd(0.7f);
    filter->setColor(0.2f, 0.1f, 0.6f);
    return filter;
}

// Renders `picture` through `run` with `baked` on the processing thread; a null image when the
// pass fails.
QImage renderOnce(const StageRun &run, const QImage &picture, BakedTable &baked)
{
    QImage result;
    ProcessingContext::shared().runSync([&] {
        auto input = Framebuffer::fromImage(picture);
        auto output = Framebuffer::create(picture.size());
        if (input && output && FusedPass::render(run.filters(), *input, *output, &baked))
            result = output->read();
    });
    return result;
}

QImage tablePicture(const BakedTable &baked)
{
    QImage picture;
    ProcessingContext::shared().runSync([&] {
        if (baked.table())
            picture = baked.table()->read();
    });
    return picture;
}

// The largest difference, in 1/255 steps, between the table's entries and what `run` makes of
// the colours they stand for: tile n (rows 64n to 64n + 63 from the top) for blue n / 63,
// inside it red across and green down, each c / 63.
float tableDifference(const QImage &table, const StageRun &run)
{
    float largest = 0;
    for (int y = 0; y < table.height(); ++y)
        for (int x = 0; x < table.width(); ++x) {
            const Rgba in{x / 63.0f, (y % 64) / 63.0f, (y / 64) / 63.0f, 1};
            const Rgba want = run.reference(in, 0.5f, 0.5f);
            const Rgba got = gputest::pixel(table, x, y);
            largest = std::max({largest, std::abs(want.r - got.r), std::abs(want.g - got.g),
                std::abs(want.b - got.b)});
        }
    return largest * 255;
}

} // namespace

TEST(BakedTable, IsMadeAtTheSecondFrameWithTheSameSettingsAndHoldsWhatTheStagesMake)
{
    const StageRun run = colourStages();
    const QImage picture = blownUp(kLargeFrame);
    BakedTable baked;

    const QImage first = renderOnce(run, picture, baked);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(baked.table(), nullptr); // the settings may still be moving
    const QImage second = renderOnce(run, picture, baked);
    ASSERT_NE(baked.table(), nullptr);
    const QImage table = tablePicture(baked);
    ASSERT_EQ(table.size(), QSize(64, 4096));
    // Every entry holds what the stages make of its colour, bar what the fused pass allows
    // anyway: float rounding can move a tone-curve lookup by one entry where the curve is
    // steep, and the stages after it widen that step.
    EXPECT_LE(tableDifference(table, run), 6.0f);

    const auto reference = [&](Rgba in, float x, float y) { return run.reference(in, x, y); };
    // Directly and through the table alike, within what the chain allows for the fused pass.
    EXPECT_LE(gputest::maxDifference(picture, first, reference), 6.0f);
    EXPECT_LE(gputest::maxDifference(picture, second, reference), 6.0f);
    // The table is kept, not made again, while the settings hold.
    const auto kept = baked.table();
    renderOnce(run, picture, baked);
    EXPECT_EQ(baked.table(), kept);
}

TEST(BakedTable, ASettingChangedBetweenFramesIsNeverRenderedWithTheOldTable)
{
    const StageRun run = colourStages();
    auto contrast = std::static_pointer_cast<ContrastFilter>(run.stages[3]);
    auto tone = std::static_pointer_cast<ToneCurveFilter>(run.stages[1]);
    const QImage picture = blownUp(kLargeFrame);
    const auto reference = [&](Rgba in, float x, float y) { return run.reference(in, x, y); };
    BakedTable baked;
    renderOnce(run, picture, baked);
    renderOnce(run, picture, baked);
    ASSERT_NE(baked.table(), nullptr);

    // A plain setting, then a tone curve, whose table texture is made anew (GL may give it the
    // name of the one before).
    const std::vector<std::function<void()>> changes{
        [&] { contrast->setContrast(0.5f); },
        [&] {
            tone->setCompositePoints({{0, 0.3}, {0.5, 0.2}, {1, 0.7}});
        },
    };
    for (const auto &change : changes) {
        change();
        const QImage changed = renderOnce(run, picture, baked);
        EXPECT_EQ(baked.table(), nullptr);
        EXPECT_LE(gputest::maxDifference(picture, changed, reference), 6.0f);
        const QImage rebaked = renderOnce(run, picture, baked);
        ASSERT_NE(baked.table(), nullptr);
        EXPECT_LE(tableDifference(tablePicture(baked), run), 6.0f);
        EXPECT_LE(gputest::maxDifference(picture, rebaked, reference), 6.0f);
    }
}

TEST(BakedTable, OnlyTheColourStagesBeforeTheFirstThatUsesPositionAreBaked)
{
    // Colour stages, the vignette, then one more colour stage: the last must see the
    // vignette's result, so it stays per pixel.
    StageRun run = colourStages();
    run.stages.push_back(vignette());
    auto after = ContrastFilter::create();
    after->setContrast(1.8f);
    run.stages.push_back(after);
    StageRun baked = colourStages();
    const QImage picture = blownUp(kLargeFrame);
    BakedTable table;
    renderOnce(run, picture, table);
    const QImage second = renderOnce(run, picture, table);
    ASSERT_NE(table.table(), nullptr);
    EXPECT_LE(tableDifference(tablePicture(table), baked), 6.0f);
    // Contrast 1.8 after the table widens its steps.
    EXPECT_LE(gputest::maxDifference(picture, second,
                  [&](Rgba in, float x, float y) { return run.reference(in, x, y); }),
        8.0f);
}

TEST(BakedTable, IsNotMadeWhereItCannotPayOff)
{
    struct Case {
        const char *name;
        StageRun run;
        QSize frame;
    };
    auto contrast = ContrastFilter::create();
    contrast->setContrast(1.5f);
    StageRun vignetteFirst = colourStages();
    vignetteFirst.stages.insert(vignetteFirst.stages.begin(), vignette());
    auto brightness = HueSaturationBrightnessFilter::create();
    brightness->adjustBrightness(1.1f);
    const std::vector<Case> cases{
        // No larger than the table: rendering the stages costs less than making it.
        {"small frame", colourStages(), QSize(512, 512)},
        // One stage alone costs about what reading the table would.
        {"one colour stage", StageRun{{contrast}}, kLargeFrame},
        // Two stages of arithmetic (the everyday brightness and contrast) cost less than the
        // table's two reads.
        {"brightness and contrast", StageRun{{brightness, contrast}}, kLargeFrame},
        {"position first", vignetteFirst, kLargeFrame},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = blownUp(c.frame);
        BakedTable baked;
        for (int frame = 0; frame < 3; ++frame) {
            const QImage result = renderOnce(c.run, picture, baked);
            ASSERT_FALSE(result.isNull());
            EXPECT_LE(gputest::maxDifference(picture, result,
                          [&](Rgba in, float x, float y) { return c.run.reference(in, x, y); }),
                6.0f);
        }
        EXPECT_EQ(baked.table(), nullptr);
    }
}

// A curve reads a table of its own on every pixel: with one more stage, the baked table's two
// reads pay off.
TEST(BakedTable, IsMadeForTwoStagesWhenOneReadsATableOfItsOwn)
{
    auto tone = ToneCurveFilter::create();
    tone->setCompositePoints({{0, 0.05}, {0.5, 0.6}, {1, 0.95}});
    auto contrast = ContrastFilter::create();
    contrast->setContrast(1.3f);
    const StageRun run{{tone, contrast}};
    const QImage picture = blownUp(kLargeFrame);
    BakedTable baked;
    renderOnce(run, picture, baked);
    const QImage second = renderOnce(run, picture, baked);
    ASSERT_NE(baked.table(), nullptr);
    EXPECT_LE(gputest::maxDifference(picture, second,
                  [&](Rgba in, float x, float y) { return run.reference(in, x, y); }),
        6.0f);
}
