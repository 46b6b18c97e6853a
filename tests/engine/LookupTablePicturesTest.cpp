/*
 * Checks the two 512 x 512 lookup pictures among the generated resources. The identity table is
 * checked pixel by pixel against the layout helper. The grey table must hold one grey per entry,
 * ordered by brightness.
 */
#include "engine/LookupTableLayout.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

namespace {

QImage resourcePicture(const char *name)
{
    const QString path = core::resourcePath(QString::fromLatin1(name));
    // A missing resource fails here without stopping the test; the empty QImage then fails the
    // size assertion.
    EXPECT_FALSE(path.isEmpty()) << name << " is not among the generated resources";
    return QImage(path);
}

TEST(LookupTablePictures, IdentityEntriesHoldTheColourTheyStandFor)
{
    const QImage identity = resourcePicture("lookup2.png");
    ASSERT_EQ(identity.size(), QSize(512, 512));
    struct Case {
        int column;
        int row;
        QRgb expected;
    };
    // Column in a tile gives red, row gives green, tile index gives blue, each level being index x
    // 255 / 63 rounded: column 32 gives 130, row 10 gives 40, and tiles 1 and 8 give 4 and 32.
    const Case cases[] = {
        {0, 0, qRgb(0, 0, 0)},
        {63, 63, qRgb(255, 255, 0)},
        {64, 0, qRgb(0, 0, 4)}, // tile 1: blue level 1
        {64 + 32, 10, qRgb(130, 40, 4)},
        {0, 64, qRgb(0, 0, 32)}, // tile 8: the first of the second tile row
        {511, 511, qRgb(255, 255, 255)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(identity.pixel(c.column, c.row), c.expected) << c.column << "," << c.row;
        const uint32_t entry = lookupEntryColour(c.column, c.row);
        EXPECT_EQ(qRgb(entryRed(entry), entryGreen(entry), entryBlue(entry)), c.expected)
            << "the layout helper agrees at " << c.column << "," << c.row;
    }
}

TEST(LookupTablePictures, GreyEntriesHoldTheGreyLevelOfTheirColour)
{
    const QImage grey = resourcePicture("lookup.png");
    ASSERT_EQ(grey.size(), QSize(512, 512));
    for (int row = 0; row < 512; row += 7) {
        for (int column = 0; column < 512; column += 5) {
            const QRgb entry = grey.pixel(column, row);
            ASSERT_EQ(qRed(entry), qGreen(entry));
            ASSERT_EQ(qRed(entry), qBlue(entry));
            ASSERT_EQ(qAlpha(entry), 255);
        }
    }
    EXPECT_EQ(qRed(grey.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(grey.pixel(511, 511)), 255);
    // (32, 288) is tile 32 at offset 32, 32, so its colour is 130, 130, 130. (0, 63) is pure
    // green, (63, 0) pure red and (448, 448) pure blue.
    EXPECT_EQ(qRed(grey.pixel(32, 4 * 64 + 32)), 130) << "a mid grey keeps its level";
    EXPECT_GT(qRed(grey.pixel(0, 63)), qRed(grey.pixel(63, 0))) << "green is brighter than red";
    EXPECT_GT(qRed(grey.pixel(63, 0)), qRed(grey.pixel(7 * 64, 7 * 64)))
        << "red is brighter than blue";
}

} // namespace
