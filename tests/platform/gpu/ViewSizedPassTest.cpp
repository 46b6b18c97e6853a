// A filter run that ends in a view renders only the pixels the view shows, unless another of
// its targets uses the whole picture.

#include "GpuTestSupport.h"

#include "platform/gpu/ImageView.h"
#include "platform/gpu/filters/ContrastFilter.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace gpu;

TEST(ViewSizedPass, ARunEndingInAViewRendersAtTheViewsSize)
{
    const struct {
        const char *name;
        bool largeViewToo;
        QSize rendered;
    } cases[] = {
        {"a small view only", false, QSize(50, 25)},
        {"a view large enough for the picture as well", true, QSize(200, 100)},
    };
    const QColor colour(200, 120, 40);
    QImage picture(200, 100, QImage::Format_RGBA8888);
    picture.fill(colour);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImageView small;
        small.resize(50, 50);
        small.show();
        ImageView large;
        large.resize(400, 400);
        large.show();
        bool shown = false;
        QObject::connect(&small, &ImageView::frameShown, [&] { shown = true; });
        auto contrast = ContrastFilter::create();
        contrast->setContrast(1.3f);
        contrast->addTarget(small.input());
        if (c.largeViewToo)
            contrast->addTarget(large.input());

        const QImage result = gputest::render(picture, contrast, *contrast);
        EXPECT_EQ(result.size(), c.rendered);
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return shown; }));
        // Either way the small view shows the filtered picture at its own size.
        const QImage seen = small.currentImage();
        ASSERT_EQ(seen.size(), QSize(50, 25));
        QImage expected(seen.size(), QImage::Format_RGBA8888);
        expected.fill(colour);
        EXPECT_LE(gputest::maxDifference(expected, seen,
                      [&](Rgba in, float x, float y) { return contrast->reference(in, x, y); }),
            1.0f);
    }
}
