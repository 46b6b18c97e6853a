#include "tools/PreviewGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewGeometry, FitsThePictureIntoThePreviewRectangle)
{
    struct Case {
        core::Size picture;
        core::Rect expected;
    };
    const core::Rect preview(10, 98, 300, 350);
    const Case cases[] = {
        {{1280, 720}, {10, 188.625, 300, 168.75}}, {{720, 1280}, {61.5625, 98, 196.875, 350}},
        {{300, 350}, {10, 98, 300, 350}},
        {{0, 0}, {10, 123, 300, 300}}, // a picture without area counts as a square
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture.width);
        EXPECT_EQ(fittedPictureRect(preview, c.picture), c.expected);
    }
}

TEST(PreviewGeometry, PreviewWithoutAreaCountsAsTheUnitSquare)
{
    EXPECT_EQ(fittedPictureRect(core::Rect(10, 98, 0, 350), {1280, 720}),
        core::Rect(0, 0.21875, 1, 0.5625));
}

TEST(PreviewGeometry, MapsTouchesToPicturePixels)
{
    struct Case {
        QPointF touch;
        QPoint pixel;
    };
    // 1280 x 720 in 320 x 320: scale 4, the picture starts 280 pixels above the view's top.
    const Case cases[] = {
        {{160, 160}, {640, 360}},
        {{10.4, 100.6}, {42, 122}},
        {{10, 10}, {40, -240}}, // above the picture's top edge
        {{0, 250}, {0, 720}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.touch.x());
        EXPECT_EQ(previewPixel(c.touch, {1280, 720}, {320, 320}), c.pixel);
    }
}

TEST(PreviewGeometry, ViewOrPictureWithoutAreaMapsEveryTouchOutside)
{
    EXPECT_FALSE(previewPixel({10, 10}, {1280, 720}, {0, 0}).has_value());
    EXPECT_FALSE(previewPixel({10, 10}, {1280, 720}, {320, 0}).has_value());
    EXPECT_FALSE(previewPixel({10, 10}, {0, 0}, {320, 320}).has_value());
}

} // namespace
