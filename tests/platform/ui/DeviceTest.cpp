/*
 * Tests how Device is chosen from command-line arguments and the REELHUE_DEVICE environment
 * variable, and that the current device can be swapped and put back.
 */
#include "platform/ui/Device.h"

#include "tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

using ui::Device;

namespace {

// One row of the table: the arguments, an environment value (null for none), and the expected
// name, bounds and pad flag.
struct Case {
    QStringList arguments;
    const char *environment;
    const char *expectedName;
    double width;
    double height;
    bool pad;
};

} // namespace

TEST(Device, ChosenByOptionThenEnvironmentThenDefault)
{
    // The option wins over the environment. An unknown name, or --device with no value, falls back
    // to phone.
    const Case cases[] = {
        {{"reelhue"}, nullptr, "phone", 375, 667, false},
        {{"reelhue", "--device", "small-phone"}, nullptr, "small-phone", 320, 480, false},
        {{"reelhue", "--device=phone-568"}, nullptr, "phone-568", 320, 568, false},
        {{"reelhue"}, "pad", "pad", 768, 1024, true},
        {{"reelhue", "--device", "small-phone"}, "pad", "small-phone", 320, 480, false},
        {{"reelhue", "--device", "watch"}, nullptr, "phone", 375, 667, false},
        {{"reelhue"}, "toaster", "phone", 375, 667, false},
        {{"reelhue", "--device"}, nullptr, "phone", 375, 667, false},
    };
    for (const Case &c : cases) {
        // The variable is restored at the end of each iteration, so rows do not affect each other.
        ScopedEnvironment environment("REELHUE_DEVICE", QString::fromLatin1(c.environment));
        const Device device = Device::fromArguments(c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(device.name, QString::fromLatin1(c.expectedName));
        EXPECT_EQ(device.bounds.width, c.width);
        EXPECT_EQ(device.bounds.height, c.height);
        EXPECT_EQ(device.pad, c.pad);
        EXPECT_GE(device.scale, 1);
    }
}

TEST(Device, CurrentCanBeReplaced)
{
    const Device before = Device::current();
    Device::setCurrent(*Device::named(QStringLiteral("pad")));
    EXPECT_TRUE(Device::current().pad);
    // Puts back the device from before so later tests see it unchanged.
    Device::setCurrent(before);
    EXPECT_EQ(Device::current().name, before.name);
}
