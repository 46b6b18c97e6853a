/*
 * Tests how ColorVideoParam::createMap builds a 512 by 512 colour lookup table from a ColorParam.
 * It gives no table for a null record, a default one or bcolor 3. Keep mode (bcolor 1) takes the
 * resource grey table and restores colour to entries whose hue a slot matches. Recolour mode
 * (bcolor 2) lets each enabled slot's pass replace matched entries, and the bmap gradient maps
 * grey levels or kept entries between map1 and map2. entryFor reads one entry by 0–63 levels, and
 * RecolorTable swaps in a predictable pass through setRecolorPass.
 */
#include "engine/ColorLookupTable.h"
#include "engine/ColorVideoParam.h"
#include "engine/LookupTableLayout.h"
#include "platform/core/Paths.h"
#include "tests/ScopedEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The table entry standing for the colour of levels 0 to 63.
QRgb entryFor(const QImage &table, int red, int green, int blue)
{
    // Each blue level picks a tile, kLookupTilesPerRow tiles to a row, and red and green index the
    // column and row inside that tile.
    const int column = blue % kLookupTilesPerRow * kLookupTileSide + red;
    const int row = blue / kLookupTilesPerRow * kLookupTileSide + green;
    return table.pixel(column, row);
}

QImage resourceTable(const char *name)
{
    // Converted to premultiplied RGBA so that ==, which also compares formats, can match
    // createMap's tables.
    return QImage(core::resourcePath(QString::fromLatin1(name)))
        .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

colorcc keepSlot(colorbase cc, float range, int benable = 1)
{
    // benable defaults to 1, which counts as on; the tests treat 0 and 2 as off.
    return {cc, range, benable};
}

TEST(RgbToHue, GivesTheHsvHueOrTenForGrey)
{
    struct Case {
        float r, g, b;
        float hue;
    };
    // For (1, 0, 0.12) the max is 1 and the min 0, so hue is (0 - 0.12) / 6 = -0.02, wrapped to
    // 0.98. For (0.2, 0.6, 0.4) green is largest, so hue is (2 + 0.2/0.4) / 6 = 1/3 + 0.2/2.4.
    // Equal channels have no hue and give 10, outside 0 to 1.
    const Case cases[] = {
        {1, 0, 0, 0},
        {0, 1, 0, 1.0f / 3},
        {0, 0, 1, 2.0f / 3},
        {1, 0, 1, 5.0f / 6},
        {1, 1, 0, 1.0f / 6},
        {0, 1, 1, 0.5f},
        {1, 0, 0.12f, 0.98f},
        {0.2f, 0.6f, 0.4f, 1.0f / 3 + 0.2f / 2.4f},
        {0.5f, 0.5f, 0.5f, 10},
        {0, 0, 0, 10},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(rgbToHue(c.r, c.g, c.b), c.hue, 1e-5) << c.r << "," << c.g << "," << c.b;
}

TEST(ColorLookupTable, RecordsWithoutATableGiveNone)
{
    EXPECT_TRUE(ColorVideoParam::createMap(nullptr).isNull());
    ColorParam param;
    EXPECT_TRUE(ColorVideoParam::createMap(&param).isNull());
    param.bcolor = 3;
    EXPECT_TRUE(ColorVideoParam::createMap(&param).isNull());
}

TEST(ColorLookupTable, KeepModeWithoutMatchingSlotsIsTheGreyTable)
{
    const QImage grey = resourceTable("lookup.png");
    struct Case {
        const char *what;
        colorcc slot;
    };
    const Case cases[] = {
        {"no slot on", {}},
        {"slot switched off", keepSlot({1, 0, 0}, 0.3f, 2)},
        {"zero range", keepSlot({1, 0, 0}, 0)},
    };
    for (const Case &c : cases) {
        ColorParam param;
        param.bcolor = 1;
        param.c2 = c.slot;
        const QImage table = ColorVideoParam::createMap(&param);
        EXPECT_EQ(table.size(), QSize(512, 512)) << c.what;
        EXPECT_TRUE(table == grey) << c.what;
    }
}

TEST(ColorLookupTable, KeepModeMatchesHuesAcrossTheWrap)
{
    const QImage grey = resourceTable("lookup.png");
    ColorParam param;
    param.bcolor = 1;
    param.c3 = keepSlot({1, 0, 0.12f}, 0.3f); // hue 0.98, tolerance 0.1
    const QImage table = ColorVideoParam::createMap(&param);
    ASSERT_FALSE(table.isNull());

    // Levels scale by 255/63, so green 4 is byte 16 and hue 16/255/6 ≈ 0.01, which is 0.03 from
    // 0.98 across the wrap; green 57 gives a hue near 0.15, outside the 0.1 tolerance.
    EXPECT_EQ(entryFor(table, 63, 4, 0), qRgb(255, 16, 0)) << "hue 0.01 is kept";
    EXPECT_EQ(entryFor(table, 63, 0, 0), qRgb(255, 0, 0)) << "hue 0 is kept";
    EXPECT_EQ(entryFor(table, 63, 0, 8), qRgb(255, 0, 32)) << "hue 0.98 itself is kept";
    EXPECT_EQ(entryFor(table, 63, 57, 0), entryFor(grey, 63, 57, 0)) << "hue 0.15 turns grey";
    EXPECT_EQ(entryFor(table, 0, 0, 63), entryFor(grey, 0, 0, 63)) << "blue turns grey";
}

TEST(ColorLookupTable, KeepModeGradientReadsTheKeptColoursRed)
{
    const QImage grey = resourceTable("lookup.png");
    ColorParam param;
    param.bcolor = 1;
    param.bmap = 1;
    param.map1 = {0, 0, 1};
    param.map2 = {0, 1, 0};
    param.c1 = keepSlot({1, 0, 0}, 0.3f);
    const QImage table = ColorVideoParam::createMap(&param);
    ASSERT_FALSE(table.isNull());

    EXPECT_EQ(entryFor(table, 63, 4, 0), qRgb(0, 0, 255)) << "red byte 255: all map1";
    const QRgb half = entryFor(table, 32, 2, 0); // red byte 130, though its grey level is 44
    EXPECT_EQ(qRed(half), 0);
    // With red byte 130, map1 (blue) gets weight 130/255 and map2 (green) 125/255, so kept entries
    // are mixed by their red byte alone.
    EXPECT_NEAR(qGreen(half), 125, 1);
    EXPECT_NEAR(qBlue(half), 130, 1);
    EXPECT_EQ(entryFor(table, 0, 63, 0), entryFor(grey, 0, 63, 0)) << "unkept entries stay grey";
}

TEST(ColorLookupTable, GradientMapAloneMapsGreyLevels)
{
    ColorParam param;
    param.bmap = 1;
    param.map1 = {1, 0, 0};
    const QImage table = ColorVideoParam::createMap(&param);
    ASSERT_EQ(table.size(), QSize(512, 512));
    EXPECT_EQ(entryFor(table, 63, 63, 63), qRgb(255, 0, 0)) << "white maps to map1";
    EXPECT_EQ(entryFor(table, 0, 0, 0), qRgb(0, 0, 0)) << "black maps to map2";
    // Level 32 is byte 130, so mid grey gives 130 of map1's red and nothing in the other channels.
    const QRgb mid = entryFor(table, 32, 32, 32);
    EXPECT_NEAR(qRed(mid), 130, 1) << "mid grey maps to a dark red";
    EXPECT_EQ(qGreen(mid), 0);
    EXPECT_EQ(qBlue(mid), 0);
    EXPECT_EQ(qAlpha(mid), 255);
}

TEST(ColorLookupTable, MissingTablePicturesGiveNoTable)
{
    QTemporaryDir empty;
    const QByteArray old = qgetenv("REELHUE_RESOURCES");
    // Pointing the resources at an empty folder leaves no table pictures to load; the old value is
    // put back before the checks.
    testenv::replace("REELHUE_RESOURCES", QFile::encodeName(empty.path()));
    ColorParam param;
    param.bmap = 1;
    const QImage gradient = ColorVideoParam::createMap(&param);
    param.bcolor = 1;
    const QImage keep = ColorVideoParam::createMap(&param);
    param.bcolor = 2;
    const QImage recolour = ColorVideoParam::createMap(&param);
    testenv::replace("REELHUE_RESOURCES", old);
    EXPECT_TRUE(gradient.isNull());
    EXPECT_TRUE(keep.isNull());
    EXPECT_TRUE(recolour.isNull());
}

// Recolour tables take their shifted colours from the installed pass; these tests install one
// that paints each slot's picture one flat colour, so the table rules can be checked exactly.
class RecolorTable : public testing::Test {
protected:
    static constexpr QRgb kWide = qRgb(10, 20, 30);
    static constexpr QRgb kNarrow = qRgb(40, 50, 60);

    void SetUp() override
    {
        // The fake pass counts its calls, records the identity table's last pixel and returns one
        // flat colour chosen by th: below 0.15 for rc1, above it for rc2.
        m_previous = setRecolorPass([this](const QImage &identity, const recolorcc &slot) {
            ++m_passes;
            m_lastWhite = identity.pixel(511, 511);
            QImage shifted(identity.size(), QImage::Format_RGB32);
            shifted.fill(slot.th < 0.15f ? kWide : kNarrow);
            return shifted;
        });
        m_param.bcolor = 2;
        m_param.rc1 = {{1, 0, 0}, 0.9f, 1, 0.1f, 0, 0}; // tolerance 0.3
        m_param.rc2 = {{1, 0, 0}, 0.3f, 1, 0.2f, 0, 0}; // tolerance 0.1
    }
    // Restoring the previous pass keeps the fake from reaching other tests.
    void TearDown() override { setRecolorPass(m_previous); }

    RecolorPass m_previous;
    ColorParam m_param;
    int m_passes = 0;
    QRgb m_lastWhite = 0;
};

TEST_F(RecolorTable, LastMatchingSlotWinsAndUnmatchedEntriesKeepTheirColour)
{
    const QImage table = ColorVideoParam::createMap(&m_param);
    ASSERT_EQ(table.size(), QSize(512, 512));
    EXPECT_EQ(m_passes, 2) << "one pass per slot that is on";
    EXPECT_EQ(m_lastWhite, qRgb(255, 255, 255)) << "the pass is given the identity table";
    // Red matches both slots and rc2, applied last, wins; (63, 48, 0) has green byte 194, hue
    // about 0.13, inside rc1's 0.3 but outside rc2's 0.1.
    EXPECT_EQ(entryFor(table, 63, 0, 0), kNarrow) << "both slots match red";
    EXPECT_EQ(entryFor(table, 63, 48, 0), kWide) << "hue 0.13 only matches the wide slot";
    EXPECT_EQ(entryFor(table, 0, 0, 63), qRgb(0, 0, 255)) << "blue matches neither";
    EXPECT_EQ(entryFor(table, 32, 32, 32), qRgb(130, 130, 130)) << "greys match neither";
}

TEST_F(RecolorTable, GradientReplacesOnlyMatchedEntries)
{
    m_param.bmap = 1;
    m_param.map1 = {0, 1, 0};
    const QImage grey = resourceTable("lookup.png");
    const QImage table = ColorVideoParam::createMap(&m_param);
    ASSERT_FALSE(table.isNull());
    const int redGrey = qRed(entryFor(grey, 63, 0, 0));
    // The matched red entry takes map1 weighted by red's grey level from the grey table, while
    // unmatched blue keeps its colour.
    EXPECT_EQ(qRed(entryFor(table, 63, 0, 0)), 0);
    EXPECT_NEAR(qGreen(entryFor(table, 63, 0, 0)), redGrey, 1) << "red's grey level";
    EXPECT_EQ(entryFor(table, 0, 0, 63), qRgb(0, 0, 255));
}

TEST_F(RecolorTable, NoSlotOnIsTheIdentityTableWithoutAnyPass)
{
    m_param.rc1.benable = 0;
    m_param.rc2.benable = 2;
    // Clearing the pass shows none is needed when every slot is off; the result is lookup2.png
    // unchanged.
    setRecolorPass({});
    const QImage table = ColorVideoParam::createMap(&m_param);
    EXPECT_TRUE(table == resourceTable("lookup2.png"));
}

TEST_F(RecolorTable, AFailedOrMissingPassGivesNoTable)
{
    // An empty picture, one of another size, or no pass at all each make the whole table fail.
    setRecolorPass([](const QImage &, const recolorcc &) { return QImage(); });
    EXPECT_TRUE(ColorVideoParam::createMap(&m_param).isNull());
    setRecolorPass(
        [](const QImage &, const recolorcc &) { return QImage(8, 8, QImage::Format_RGB32); });
    EXPECT_TRUE(ColorVideoParam::createMap(&m_param).isNull()) << "a picture of another size";
    setRecolorPass({});
    EXPECT_TRUE(ColorVideoParam::createMap(&m_param).isNull());
}

} // namespace
