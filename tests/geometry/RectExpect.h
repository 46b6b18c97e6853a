#pragma once

#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

// Expects each of a rectangle's four numbers within `tolerance` of the expected one.
inline void expectRectNear(const core::Rect &actual, const core::Rect &expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}
