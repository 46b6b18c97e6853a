/*
 * Tests how ColorVideoParam turns a ColorParam record into GPU colour stages. With a record,
 * createArrayWithParam builds the frame filter list in a fixed order: lookup table,
 * hue/saturation/brightness, tone curve, RGB, contrast, white balance, vignette, and a stage is
 * left out when its fields are zero. The still chain renders a generated picture into an ImageView
 * through create(). Its result is compared with the stages' per-pixel reference functions, and
 * with the frame filters chained by hand. Further tests cover which adjust calls reuse the chain
 * and which rebuild it, and the recolour lookup table.
 */
#include "engine/ColorVideoParam.h"
#include "engine/ColorLookupTable.h"
#include "engine/LookupImageFilter.h"
#include "platform/gpu/filters/LookupFilter.h"
#include "tests/TestSupport.h"

#include <QColor>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

// Hues across the top rows, a grey ramp below.
QImage stillPicture()
{
    // A 40 by 24 picture. Rows 0 to 15 sweep hue over x/40, from 0 to 0.975, and lower saturation
    // row by row from 1 down to 0.53125 at y = 15. Rows 16 to 23 are a grey ramp that reaches
    // exactly 1 at x = 39.
    QImage image(40, 24, QImage::Format_RGBA8888);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(x, y,
                y < 16 ? QColor::fromHsvF(x / 40.0f, 1.0f - y / 32.0f, 0.9f)
                       : QColor::fromRgbF(x / 39.0f, x / 39.0f, x / 39.0f));
    return image;
}

gpu::Rgba rgbaAt(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    // Converts to the float 0..1 components that the stage reference functions take.
    return {float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF())};
}

// Builds the still chain over the picture into a view and waits until the view shows it.
class StillChain : public testing::Test {
protected:
    // create() is given both the input and the view, and the view reports through frameShown once
    // the result is on screen.
    QImage render(ColorVideoParam &chain)
    {
        chain.input = stillPicture();
        chain.outview = &m_view;
        bool shown = false;
        // The connection is made before create(), so a frame shown during create() is not missed.
        auto connection
            = QObject::connect(&m_view, &gpu::ImageView::frameShown, [&] { shown = true; });
        chain.create();
        testsupport::runEventsUntil([&] { return shown; });
        // The lambda holds a reference to the local `shown`, so it has to be disconnected before
        // this returns, or a later frame would write to a dead stack variable.
        QObject::disconnect(connection);
        return m_view.currentImage();
    }

    gpu::ImageView m_view;
};

// Compares pixel by pixel over a's size, so b must be at least as large. Alpha is ignored. The
// result is in 8-bit steps: a float gap of 0.02 comes back as 5.1.
float largestDifference(const QImage &a, const QImage &b)
{
    float largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const gpu::Rgba p = rgbaAt(a, x, y), q = rgbaAt(b, x, y);
            largest = std::max(
                {largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest * 255;
}

} // namespace

// A null pointer and an all-zero record both give an empty list, so callers can append the result
// without checking it.
TEST(ColorVideoParam, NullOrAllZeroRecordGivesNoFrameFilters)
{
    EXPECT_TRUE(ColorVideoParam::createArrayWithParam(nullptr).empty());
    const ColorParam zero{};
    EXPECT_TRUE(ColorVideoParam::createArrayWithParam(&zero).empty());
}

// Only white balance is switched on. Its temperature stays at 5000 and the tint of 0.25 comes out
// as 50.
TEST(ColorVideoParam, TintAloneGivesOneWhiteBalanceFilterAtFiveThousandKelvin)
{
    ColorParam p{};
    p.tint = 0.25f;
    const FilterList filters = ColorVideoParam::createArrayWithParam(&p);
    ASSERT_EQ(filters.size(), 1u);
    auto whiteBalance = std::dynamic_pointer_cast<gpu::WhiteBalanceFilter>(filters[0]);
    ASSERT_TRUE(whiteBalance);
    EXPECT_FLOAT_EQ(whiteBalance->temperature(), 5000);
    EXPECT_FLOAT_EQ(whiteBalance->tint(), 50);
}

// Every optional stage is switched on, so the list must hold seven filters. Each position is then
// checked by casting to the expected type.
TEST(ColorVideoParam, FrameFiltersComeInStageOrderWithTheRecordsConstants)
{
    ColorParam p{};
    p.bcolor = 1; // keep mode: a lookup stage even with no slot on
    p.bri = 0.1f;
    p.blevel = 1;
    const float curve[6] = {0, 0.2f, 0.5f, 0.5f, 1, 0.8f};
    std::copy(curve, curve + 6, p.ball);
    std::copy(curve, curve + 6, p.bred);
    std::copy(curve, curve + 6, p.bgreen);
    std::copy(curve, curve + 6, p.bblue);
    p.rm = 0.5f;
    p.gm = -0.5f;
    p.con = 0.5f;
    p.temp = -1;
    p.bvig = 1;
    p.start = 0.5f;
    p.end = 0.75f;
    const FilterList filters = ColorVideoParam::createArrayWithParam(&p);
    ASSERT_EQ(filters.size(), 7u);
    EXPECT_TRUE(std::dynamic_pointer_cast<LookupImageFilter>(filters[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<gpu::HueSaturationBrightnessFilter>(filters[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<gpu::ToneCurveFilter>(filters[2]));
    auto rgb = std::dynamic_pointer_cast<gpu::RgbFilter>(filters[3]);
    ASSERT_TRUE(rgb);
    // With rm 0.5 and gm -0.5 the red and green factors come out as 5 and 0.5, and blue, left at
    // 0, stays at the neutral 1.
    EXPECT_FLOAT_EQ(rgb->red(), 5.0f);
    EXPECT_FLOAT_EQ(rgb->green(), 0.5f);
    EXPECT_FLOAT_EQ(rgb->blue(), 1.0f);
    auto contrast = std::dynamic_pointer_cast<gpu::ContrastFilter>(filters[4]);
    ASSERT_TRUE(contrast);
    EXPECT_FLOAT_EQ(contrast->contrast(), 2.5f);
    auto whiteBalance = std::dynamic_pointer_cast<gpu::WhiteBalanceFilter>(filters[5]);
    ASSERT_TRUE(whiteBalance);
    EXPECT_FLOAT_EQ(whiteBalance->temperature(), 4000);
    auto vignette = std::dynamic_pointer_cast<gpu::VignetteFilter>(filters[6]);
    ASSERT_TRUE(vignette);
    EXPECT_FLOAT_EQ(vignette->settings().start, 0.5f);
    EXPECT_FLOAT_EQ(vignette->settings().end, 0.75f);
    EXPECT_FLOAT_EQ(vignette->settings().color.r, 0.0f); // a zero colour: black

    // The same record is built again with only temp changed. Index 5 is still the white balance
    // filter because no other stage appears or disappears.
    p.temp = 1;
    auto warm = std::dynamic_pointer_cast<gpu::WhiteBalanceFilter>(
        ColorVideoParam::createArrayWithParam(&p)[5]);
    EXPECT_FLOAT_EQ(warm->temperature(), 7000);
}

TEST_F(StillChain, AllZeroRecordHasNeutralStagesAndShowsThePictureUnchanged)
{
    ColorVideoParam chain;
    const QImage shown = render(chain);
    // Without bcolor there is no lookup table, but the other stages are still built, holding their
    // neutral values.
    EXPECT_EQ(chain.map, nullptr);
    EXPECT_TRUE(chain.hsb->isNeutral());
    EXPECT_FLOAT_EQ(chain.rgb->red(), 1);
    EXPECT_FLOAT_EQ(chain.con->contrast(), 1);
    EXPECT_FLOAT_EQ(chain.whi->temperature(), 5000);
    EXPECT_FLOAT_EQ(chain.whi->tint(), 0);
    // In the all-zero case the vignette's start and end are both 2.
    EXPECT_FLOAT_EQ(chain.wig->settings().start, 2);
    EXPECT_FLOAT_EQ(chain.wig->settings().end, 2);
    EXPECT_TRUE(chain.tone->isNeutral());
    // A byte-for-byte match, so the neutral stages must not even round the 8-bit values.
    EXPECT_EQ(shown, stillPicture());
}

TEST_F(StillChain, ShowsEveryStageAppliedInOrder)
{
    ColorVideoParam chain;
    // bcolor stays 0, so there is no lookup stage, and the reference pass below starts with hsb.
    chain.param.hue = 0.1f;
    chain.param.sat = 0.3f;
    chain.param.blevel = 1;
    const float curve[6] = {0, 0.1f, 0.5f, 0.6f, 1, 1};
    // Red, green and blue get straight curves, so only the all-channel curve changes the tone.
    const float straight[6] = {0, 0, 0.5f, 0.5f, 1, 1};
    std::copy(curve, curve + 6, chain.param.ball);
    std::copy(straight, straight + 6, chain.param.bred);
    std::copy(straight, straight + 6, chain.param.bgreen);
    std::copy(straight, straight + 6, chain.param.bblue);
    chain.param.rm = 0.1f;
    chain.param.con = 0.2f;
    chain.param.temp = 0.3f;
    chain.param.tint = -0.1f;
    chain.param.bvig = 1;
    chain.param.start = 0.3f;
    chain.param.end = 0.7f;
    const QImage picture = stillPicture();
    const QImage shown = render(chain);
    ASSERT_EQ(shown.size(), picture.size());

    QImage expected = picture;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // u and v are the normalised centres of the pixels, the coordinates that
            // position-dependent stages such as the vignette use.
            const float u = (x + 0.5f) / picture.width(), v = (y + 0.5f) / picture.height();
            gpu::Rgba c = rgbaAt(picture, x, y);
            // The stages are applied in the chain's own order. Swapping any two would change the
            // expected image.
            c = chain.hsb->reference(c, u, v);
            c = chain.tone->reference(c, u, v);
            c = chain.rgb->reference(c, u, v);
            c = chain.con->reference(c, u, v);
            c = chain.whi->reference(c, u, v);
            c = chain.wig->reference(c, u, v);
            expected.setPixelColor(x, y, QColor::fromRgbF(c.r, c.g, c.b, c.a));
        }
    // A gap of up to 4 steps is allowed for GPU precision. The second check makes sure the stages
    // really changed the picture, so the comparison cannot pass on an untouched image.
    EXPECT_LE(largestDifference(shown, expected), 4.0f);
    EXPECT_GT(largestDifference(shown, picture), 20.0f);
}

TEST_F(StillChain, FrameFiltersGiveWhatTheStillChainShows)
{
    ColorVideoParam chain;
    chain.param.bcolor = 1;
    // Turns on colour slot c1 in keep mode, which forces a lookup table into the chain.
    chain.param.c1 = {{1, 0, 0}, 0.3f, 1};
    chain.param.sat = -0.3f;
    chain.param.gm = 0.2f;
    chain.param.con = -0.2f;
    chain.param.tint = 0.3f;
    chain.param.bvig = 1;
    chain.param.start = 0.2f;
    chain.param.end = 0.9f;
    chain.param.vigcolor = {0.1f, 0.2f, 0.3f};
    const QImage shown = render(chain);
    ASSERT_NE(chain.map, nullptr);

    const FilterList filters = ColorVideoParam::createArrayWithParam(&chain.param);
    // Six filters, because the tone curve is left out when blevel is 0.
    ASSERT_EQ(filters.size(), 6u);
    auto source = gpu::StillPicture::create(stillPicture());
    // Wires picture, then each filter in turn, so frames run through the list in index order, just
    // as in the chain.
    source->addTarget(filters.front());
    for (size_t i = 0; i + 1 < filters.size(); ++i)
        filters[i]->addTarget(filters[i + 1]);
    // Renders once and waits for it, giving up after ten seconds.
    ASSERT_TRUE(source->processImageSync(std::chrono::seconds(10)));
    const QImage framed = filters.back()->imageFromCurrentFramebuffer();
    // The two paths must agree within one step.
    EXPECT_LE(largestDifference(shown, framed), 1.0f);
    EXPECT_GT(largestDifference(shown, stillPicture()), 20.0f);
}

TEST_F(StillChain, SlidersReuseTheChainAndTableFieldsRebuildIt)
{
    ColorVideoParam chain;
    render(chain);
    const auto hsb = chain.hsb;
    // A saturation change keeps the same hsb object, so that slider updates the running chain in
    // place.
    chain.adjustSaturation(0.5f);
    EXPECT_EQ(chain.hsb, hsb);
    EXPECT_FLOAT_EQ(chain.param.sat, 0.5f);
    // A brightness change swaps in a new hsb object, so that field makes the chain be built again.
    chain.adjustBrightness(0.2f);
    EXPECT_NE(chain.hsb, hsb);

    EXPECT_EQ(chain.map, nullptr);
    // Setting a map colour also sets bmap and builds the lookup table that was missing before.
    chain.adjustMap1({1, 0, 0});
    EXPECT_EQ(chain.param.bmap, 1);
    EXPECT_NE(chain.map, nullptr);
}

TEST_F(StillChain, CurveOfAnUnknownToolStoresNothing)
{
    ColorVideoParam chain;
    render(chain);
    const float points[6] = {0, 1, 0.5f, 0.5f, 1, 0};
    // Tool 5 leaves the whole record untouched, as the comparison with an all-zero record shows.
    chain.adjustCurve_tool(points, 5);
    const ColorParam zero{};
    EXPECT_EQ(chain.param, zero);
    // Tool 3 stores into the green curve, and the all-channel curve stays as it was.
    chain.adjustCurve_tool(points, 3);
    EXPECT_FLOAT_EQ(chain.param.bgreen[1], 1.0f);
    EXPECT_FLOAT_EQ(chain.param.ball[1], 0.0f);
}

TEST(GpuRecolorPass, MovesAPickedRedsHueThroughTheTable)
{
    ColorParam p{};
    // bcolor 2 selects the recolour table built from the rc slots.
    p.bcolor = 2;
    p.rc1.cc = {1, 0, 0};
    p.rc1.range = 0.15f; // hues within 0.05 of red
    p.rc1.benable = 1;
    p.rc1.th = 1.0f / 3; // 60 degrees: red towards yellow
    const QImage table = ColorVideoParam::createMap(&p);
    ASSERT_FALSE(table.isNull());

    // The lookup reference maps a colour through the table on the CPU, without a GPU pass.
    const gpu::Rgba red = gpu::LookupFilter::reference({1, 0, 0, 1}, table);
    EXPECT_NEAR(rgbToHue(red.r, red.g, red.b), 1.0f / 6, 0.02f); // red turned yellow
    const gpu::Rgba blue = gpu::LookupFilter::reference({0, 0, 1, 1}, table);
    EXPECT_NEAR(blue.b, 1.0f, 0.02f); // unpicked colours stay
    EXPECT_NEAR(blue.g, 0.0f, 0.02f);
}

TEST(LookupImageFilter, MissingPictureGivesNoGroup)
{
    // With no picture there is nothing to build, and the result is a null group.
    EXPECT_EQ(LookupImageFilter::initWithImage(QImage()), nullptr);
}
