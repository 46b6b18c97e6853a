#include "tools/PreviewGeometry.h"

#include <gtest/gtest.h>

namespace {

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
