/*
 * Checks the memory layout and value behaviour of the colour record ColorParam: each field and
 * each field of the nested colorcc and recolorcc records must sit at a fixed byte offset, a new
 * record must be zero in every byte, and copies must compare equal yet change independently.
 */
#include "engine/ColorParam.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// Records are exchanged as fixed blocks, so every field must sit where it always has.
TEST(ColorParam, FieldsSitAtTheirFixedOffsets)
{
    // One row per field: its name for the failure message, the offset the compiler gave it, and
    // the offset it must have.
    struct Case {
        const char *field;
        size_t offset;
        size_t expected;
    };
    // The gaps between neighbours give the sizes. For example, ball at 252 and bred at 276 leave
    // 24 bytes, which is six floats, the same as the six-point curves the other tests copy in.
    const Case cases[] = {
        {"bcolor", offsetof(ColorParam, bcolor), 0},
        {"c1", offsetof(ColorParam, c1), 4},
        {"c3", offsetof(ColorParam, c3), 44},
        {"rc1", offsetof(ColorParam, rc1), 64},
        {"rc3", offsetof(ColorParam, rc3), 128},
        {"hue", offsetof(ColorParam, hue), 160},
        {"tint", offsetof(ColorParam, tint), 192},
        {"start", offsetof(ColorParam, start), 196},
        {"end", offsetof(ColorParam, end), 200},
        {"vigcolor", offsetof(ColorParam, vigcolor), 204},
        {"bvig", offsetof(ColorParam, bvig), 216},
        {"bmap", offsetof(ColorParam, bmap), 220},
        {"map1", offsetof(ColorParam, map1), 224},
        {"map2", offsetof(ColorParam, map2), 236},
        {"blevel", offsetof(ColorParam, blevel), 248},
        {"ball", offsetof(ColorParam, ball), 252},
        {"bred", offsetof(ColorParam, bred), 276},
        {"bgreen", offsetof(ColorParam, bgreen), 300},
        {"bblue", offsetof(ColorParam, bblue), 324},
        {"colorcc.range", offsetof(colorcc, range), 12},
        {"colorcc.benable", offsetof(colorcc, benable), 16},
        {"recolorcc.th", offsetof(recolorcc, th), 20},
        {"recolorcc.tb", offsetof(recolorcc, tb), 28},
    };
    // Every row is checked even after a mismatch, so one run lists all fields that moved.
    for (const Case &c : cases)
        EXPECT_EQ(c.offset, c.expected) << c.field;
}

TEST(ColorParam, ANewRecordIsAllZero)
{
    // The record is default-constructed, not value-initialised with {}, so this only passes if the
    // default constructor itself zeroes everything, padding included.
    const ColorParam param;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&param);
    // The ASSERT stops at the first non-zero byte and names its position.
    for (size_t i = 0; i < sizeof(ColorParam); ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(ColorParam, CopiesAreIndependentValues)
{
    // One nested field and one array element are set, so the comparison has to look inside
    // sub-records and arrays.
    ColorParam original;
    original.rc2.th = 0.25f;
    original.bblue[5] = 0.75f;
    ColorParam copy = original;
    EXPECT_EQ(copy, original);
    // Changing only the copy must leave the original at 0.75, so the arrays are held inside the
    // record and not shared between copies.
    copy.bblue[5] = 1.0f;
    EXPECT_FLOAT_EQ(original.bblue[5], 0.75f);
    EXPECT_NE(copy, original);
}

} // namespace
