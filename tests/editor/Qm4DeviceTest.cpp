/*
 * Checks that Qm4Device's scale, resolution code, device type and phone checks follow the
 * ui::Device that is current, by setting one fake device per table row and restoring the real one
 * afterwards.
 */
#include "editor/Qm4Device.h"
#include "platform/ui/Device.h"

#include <gtest/gtest.h>

namespace {

// One fake device (point size, pad flag, screen scale) together with what Qm4Device is expected to
// report for it.
struct Case {
    double width;
    double height;
    bool pad;
    double scale;
    int expectedScale;
    unsigned resolution;
    int type;
};

} // namespace

TEST(Qm4Device, ClassifiesPhonesAndPads)
{
    // The current device is global, so it is saved here and put back at the end for the tests that
    // run after this one.
    const ui::Device before = ui::Device::current();
    const Case cases[] = {
        {320, 480, false, 2, 2, 2, 1},
        {320, 480, false, 1, 1, 1, 1},
        {320, 568, false, 2, 2, 3, 0},
        {375, 667, false, 2, 2, 3, 0},
        {375, 667, false, 1, 1, 2, 0},
        {768, 1024, true, 2, 2, 5, 2},
        {768, 1024, true, 1, 1, 5, 2},
        {320, 480, false, 1.5, 1, 2, 1},
    };
    for (const Case &c : cases) {
        ui::Device::setCurrent({QStringLiteral("test"), {c.width, c.height}, c.pad, c.scale});
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
        EXPECT_EQ(Qm4Device::scale(), c.expectedScale);
        EXPECT_EQ(Qm4Device::currentResolution(), c.resolution);
        EXPECT_EQ(Qm4Device::devType(), c.type);
        EXPECT_EQ(Qm4Device::isRunningOniPhone(), !c.pad);
        // isRunningOniPhone5 is expected to be true exactly for the rows whose resolution code is
        // 3.
        EXPECT_EQ(Qm4Device::isRunningOniPhone5(), c.resolution == 3);
    }
    // EXPECT failures do not return early, so this restore runs even when a row fails.
    ui::Device::setCurrent(before);
}
