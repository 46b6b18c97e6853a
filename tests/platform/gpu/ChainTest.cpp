/*
 * Tests how filters run together on the GPU. Fused runs of pixel filters are matched against the
 * product of their CPU references. A filter group forwards frames to its initial filters and adds
 * targets to its terminal filter. A lookup filter waits for its table. A still picture runs a
 * completion callback, a texture is passed in and out between GL contexts, and a view receives
 * results on the main thread. Each test links its chain with addTarget, pushes a picture through
 * gputest::render or processImageSync, and compares what the tail holds with a reference or the
 * original picture.
 */
#include "GpuTestSupport.h"

#include "platform/gl/GlContext.h"
#include "platform/gpu/FilterGroup.h"
#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/ImageView.h"
#include "platform/gpu/ProcessingContext.h"
#include "platform/gpu/StillPicture.h"
#include "platform/gpu/TextureInput.h"
#include "platform/gpu/TextureOutput.h"
#include "platform/gpu/filters/ContrastFilter.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"
#include "platform/gpu/filters/LookupFilter.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "platform/gpu/filters/ToneCurveFilter.h"
#include "platform/gpu/filters/VignetteFilter.h"
#include "platform/gpu/filters/WhiteBalanceFilter.h"

#include "tests/TestSupport.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace gpu;
using namespace std::chrono_literals;

namespace {

// A table that turns each colour it stands for towards its complement, half-way.
QImage halfInvertingTable()
{
    // Integer division keeps each channel in 0..255. For example, pure red (255, 0, 0) becomes
    // ((255 + 255) / 2, (0 + 255) / 2, (0 + 255 - 255) / 2) = (255, 127, 0).
    return gputest::lookupTable([](int r, int g, int b) {
        return qRgba((r + 255 - g) / 2, (g + 255 - b) / 2, (b + 255 - r) / 2, 255);
    });
}

// Links outputs[i] to inputs[i + 1], so passing the same filters in both lists makes each feed the
// next. The first input and the last output stay unlinked. `inputs` must be at least as long as
// `outputs`. Writing the bound as i + 1 < size avoids unsigned wrap-around when `outputs` is
// empty.
void connect(const std::vector<std::shared_ptr<Output>> &outputs,
    const std::vector<std::shared_ptr<Input>> &inputs)
{
    for (size_t i = 0; i + 1 < outputs.size(); ++i)
        outputs[i]->addTarget(inputs[i + 1]);
}

// A filter whose shader does not exist, so its pass cannot build.
class BrokenFilter final : public PixelFilter {
public:
    // Passes colour through untouched, so any comparison with this reference expects the original
    // picture.
    Rgba reference(Rgba in, float, float) const override { return in; }

protected:
    QString shaderResource() const override { return QStringLiteral(":/gpu/shaders/none.glsl"); }
    // The shader takes no parameters, so there is nothing to write.
    void setUniforms(UniformWriter &) const override { }
};

} // namespace

TEST(FusedChain, EveryStageTogetherMatchesTheReferencesInOrder)
{
    auto lookup = LookupFilter::create();
    auto table = StillPicture::create(halfInvertingTable());
    // Feeding the table into kTableLocation rather than the picture slot makes the lookup hold it.
    // processImageSync waits up to 10 s for the table to arrive.
    table->addTarget(lookup, LookupFilter::kTableLocation);
    ASSERT_TRUE(table->processImageSync(10s));
    // Without this the lookup would wait for a new table with every picture, and the render below
    // would leave no result.
    lookup->setRendersWithHeldTable(true);
    auto group = FilterGroup::create();
    group->addFilter(lookup);
    // The group hands incoming frames to `lookup` and takes its own targets from it, so `lookup`
    // is both ends of a one-filter group.
    group->setInitialFilters({lookup});
    group->setTerminalFilter(lookup);

    std::vector<std::shared_ptr<PixelFilter>> stages = gputest::colourStages();
    auto vignette = VignetteFilter::create();
    vignette->setStart(0.3f);
    vignette->setEnd(0.7f);
    stages.push_back(vignette);
    // Starting from the group makes the first stage a target of the group's terminal filter. Every
    // later stage is then a target of the stage before it.
    std::shared_ptr<Output> previous = group;
    for (const auto &stage : stages) {
        previous->addTarget(stage);
        previous = stage;
    }

    const QImage picture = gputest::testPicture();
    // The picture enters at the group and is read back from the vignette, the last stage.
    const QImage result = gputest::render(picture, group, *vignette);
    ASSERT_FALSE(result.isNull());
    // The run was fused: only its last filter holds a result.
    EXPECT_EQ(stages.front()->framebuffer(), nullptr);
    // Index 3 is the contrast stage in colourStages' order (hsb, tone, rgb, contrast, white
    // balance). It is a middle stage of the run, so it too must hold no framebuffer.
    EXPECT_EQ(stages[3]->framebuffer(), nullptr);

    const float difference
        = gputest::maxDifference(picture, result, [&](Rgba in, float x, float y) {
              // The reference applies the lookup first and then the stages in the order they were
              // linked, matching the GPU chain.
              Rgba out = lookup->reference(in, x, y);
              for (const auto &stage : stages)
                  out = stage->reference(out, x, y);
              return out;
          });
    // Float rounding can move a tone-curve lookup by one entry where the curve is steep, and
    // the stages after it (contrast 1.4) widen that step.
    EXPECT_LE(difference, 6.0f);
}

TEST(FusedChain, NeutralStagesLeaveThePictureExactlyAsItWas)
{
    auto hsb = HueSaturationBrightnessFilter::create();
    auto tone = ToneCurveFilter::create();
    auto contrast = ContrastFilter::create();
    auto vignette = VignetteFilter::create();
    // A start and end of 2 lie beyond every pixel, since the corners are only about 0.71 from the
    // centre. The vignette is therefore neutral, like the default-built stages before it.
    vignette->setStart(2);
    vignette->setEnd(2);
    // Equal lists give hsb → tone → contrast → vignette.
    connect({hsb, tone, contrast, vignette}, {hsb, tone, contrast, vignette});
    const QImage picture = gputest::testPicture();
    const QImage result = gputest::render(picture, hsb, *vignette);
    // Exact equality, with no tolerance: neutral stages must not even round the picture.
    EXPECT_EQ(result, picture.convertToFormat(QImage::Format_RGBA8888));
}

TEST(FusedChain, AFilterThatCannotBuildLetsThePictureThrough)
{
    auto broken = std::make_shared<BrokenFilter>();
    auto contrast = ContrastFilter::create();
    // A contrast of 2.0 would visibly change the picture, so an unchanged result shows this stage
    // was skipped as well.
    contrast->setContrast(2.0f);
    broken->addTarget(contrast);
    const QImage picture = gputest::testPicture();
    // The broken stage fuses with the contrast stage, so the whole run passes unchanged.
    const QImage result = gputest::render(picture, broken, *contrast);
    EXPECT_EQ(result, picture.convertToFormat(QImage::Format_RGBA8888));
}

TEST(FilterGroup, SendsFramesToItsInitialFiltersAndTargetsFromItsTerminalFilter)
{
    auto contrast = ContrastFilter::create();
    contrast->setContrast(1.5f);
    auto rgb = RgbFilter::create();
    rgb->setGreen(0.5f);
    contrast->addTarget(rgb);
    auto group = FilterGroup::create();
    group->addFilter(contrast);
    group->addFilter(rgb);
    group->setInitialFilters({contrast});
    group->setTerminalFilter(rgb);
    auto after = ContrastFilter::create();
    after->setContrast(0.8f);
    // Adding a target to the group attaches it to the terminal filter `rgb`; the size check below
    // confirms that.
    group->addTarget(after);
    EXPECT_EQ(rgb->targets().size(), 1u);

    const QImage picture = gputest::testPicture();
    const QImage result = gputest::render(picture, group, *after);
    const float difference
        = gputest::maxDifference(picture, result, [&](Rgba in, float x, float y) {
              // Expected result: contrast, then rgb gains, then `after`, in chain order.
              return after->reference(rgb->reference(contrast->reference(in, x, y), x, y), x, y);
          });
    EXPECT_LE(difference, 1.0f);
}

TEST(LookupFilter, WaitsForItsTableUnlessToldToKeepIt)
{
    auto lookup = LookupFilter::create();
    auto picture = StillPicture::create(gputest::testPicture());
    picture->addTarget(lookup);
    ASSERT_TRUE(picture->processImageSync(10s));
    EXPECT_EQ(lookup->framebuffer(), nullptr); // no table yet: nothing rendered

    auto table = StillPicture::create(halfInvertingTable());
    table->addTarget(lookup, LookupFilter::kTableLocation);
    ASSERT_TRUE(table->processImageSync(10s));
    ASSERT_NE(lookup->framebuffer(), nullptr); // the waiting picture rendered with the table

    // A second picture without a new table waits again, until the held table is allowed.
    auto captured = lookup->framebuffer();
    ASSERT_TRUE(picture->processImageSync(10s));
    // The same framebuffer means the second picture did not render, because the held table had not
    // yet been allowed.
    EXPECT_EQ(lookup->framebuffer(), captured);
    lookup->setRendersWithHeldTable(true);
    ASSERT_TRUE(picture->processImageSync(10s));
    EXPECT_FALSE(lookup->imageFromCurrentFramebuffer().isNull());
}

TEST(StillPicture, CompletionRunsAfterTheLastTargetRendered)
{
    auto contrast = ContrastFilter::create();
    contrast->setContrast(1.2f);
    auto picture = StillPicture::create(gputest::testPicture());
    ASSERT_TRUE(picture);
    picture->addTarget(contrast);
    std::promise<bool> rendered;
    // processImage returns at once. The promise records, inside the completion callback, whether
    // `contrast` already holds a result, and the future lets this thread wait for that callback.
    picture->processImage([&] { rendered.set_value(contrast->framebuffer() != nullptr); });
    auto future = rendered.get_future();
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(future.get());
}

TEST(StillPicture, RefusesANullPicture)
{
    EXPECT_EQ(StillPicture::create(QImage()), nullptr);
}

namespace {

// Reads the result in the way a pipeline would: makes its own context current on the kit's
// thread, reads the texture there, and signals.
class ReadingDelegate final : public TextureOutputDelegate {
public:
    // The delegate keeps its own context so it can read the texture on whatever thread calls it
    // back.
    explicit ReadingDelegate(std::shared_ptr<gl::GlContext> context)
        : m_context(std::move(context))
    {
    }
    // Makes the delegate's context current on the calling thread, wraps the output's texture
    // without copying it into a Framebuffer, and reads it back into an image. The promise can be
    // set only once, so a second frame would make set_value throw std::future_error.
    void newFrameReadyFromTextureOutput(TextureOutput *output) override
    {
        m_context->makeCurrent();
        QImage image = Framebuffer::wrap(output->texture(), output->size())->read();
        m_result.set_value(image);
    }
    // get_future may be called only once per promise.
    std::future<QImage> result() { return m_result.get_future(); }

private:
    std::shared_ptr<gl::GlContext> m_context;
    std::promise<QImage> m_result;
};

} // namespace

TEST(TextureOutput, HandsTheChainsResultOverATextureToItsDelegate)
{
    // A new context is created from the processing context's own GL context, and is current on the
    // test thread only while the texture is made and deleted.
    auto shared = gl::GlContext::create(ProcessingContext::shared().glContext());
    ASSERT_TRUE(shared && shared->makeCurrent());
    const QImage picture = gputest::testPicture();
    GLuint texture = 0;
    {
        auto frame = Framebuffer::fromImage(picture); // made in the shared context
        ASSERT_TRUE(frame);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The image is converted to RGBA8888 so its bytes are in the order that GL_RGBA with
        // GL_UNSIGNED_BYTE expects.
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA,
            GL_UNSIGNED_BYTE, rgba.constBits());
        // glFinish makes the upload complete before this context is released and the kit samples
        // the texture from another context.
        glFinish();
    }
    gl::GlContext::clearCurrent(); // hand the context over while the kit works

    auto input = TextureInput::create(texture, picture.size());
    auto contrast = ContrastFilter::create();
    contrast->setContrast(1.6f);
    auto output = TextureOutput::create();
    auto delegate = std::make_shared<ReadingDelegate>(shared);
    output->setDelegate(delegate);
    input->addTarget(contrast);
    contrast->addTarget(output);
    // The future is taken before processing starts, so a callback that arrives early still finds a
    // waiting reader.
    std::future<QImage> result = delegate->result();
    input->processTexture(0);
    ASSERT_EQ(result.wait_for(10s), std::future_status::ready);
    const QImage image = result.get();
    EXPECT_LE(gputest::maxDifference(picture, image,
                  [&](Rgba in, float x, float y) { return contrast->reference(in, x, y); }),
        1.0f);

    // The kit let go of the delegate's context, so its owner can take it back.
    ASSERT_TRUE(shared->makeCurrent(2s));
    // The texture is deleted only after the context is current again, so the delete applies to the
    // context that created it.
    glDeleteTextures(1, &texture);
    gl::GlContext::clearCurrent();
}

TEST(ImageView, ShowsTheChainsResultPostedToTheMainThread)
{
    ImageView view;
    bool shown = false;
    QObject::connect(&view, &ImageView::frameShown, [&] { shown = true; });
    auto contrast = ContrastFilter::create();
    contrast->setContrast(1.3f);
    contrast->addTarget(view.input());
    const QImage picture = gputest::testPicture();
    // The returned image is ignored; this test looks only at what reaches the view.
    gputest::render(picture, contrast, *contrast);
    EXPECT_FALSE(shown); // nothing is delivered synchronously
    // The frame is delivered through the event loop, so events are pumped until frameShown fires.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return shown; }));
    EXPECT_EQ(view.currentImage(), contrast->imageFromCurrentFramebuffer());
}
