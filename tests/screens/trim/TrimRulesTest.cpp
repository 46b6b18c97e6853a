/*
 * Checks the text the trim screen shows for a time, in minutes, seconds and tenths, and for a
 * length.
 */
#include "screens/trim/TrimRules.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

TEST(TrimRules, TimesReadAsMinutesSecondsAndTenthsWithoutHours)
{
    struct Case {
        float t;
        const char *text;
    } cases[] = {
        {0, "00:00.0"},
        {9.99f, "00:09.9"},
        {12.5f, "00:12.5"},
        {60, "01:00.0"},
        {3599.5f, "59:59.5"},
        {3600, "00:00.0"},
        {3725.5f, "02:05.5"},
    };
    // 9.99 reads as 09.9, so tenths are cut, not rounded; 3600 and 3725.5 lose their whole hours.
    for (const Case &c : cases)
        EXPECT_EQ(trimrules::timeText(c.t), QString::fromLatin1(c.text)) << c.t;
    EXPECT_EQ(trimrules::lengthText(36), QStringLiteral("< 36.0 s >"));
    EXPECT_EQ(trimrules::lengthText(0.14f), QStringLiteral("< 0.1 s >"));
}
