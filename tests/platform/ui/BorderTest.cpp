#include "platform/ui/Border.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// A view's border as a screen of one or two pixels a point shows it: a line on whole pixels,
// never thinner than one.

namespace {

struct Drawn {
    int solid = 0;
    int partial = 0;
};

// The device pixels of a white border `width` points wide round a black 40 x 20 point frame on
// a screen of `scale` pixels a point, counted from the middle of its top edge down to the
// frame's middle: those of the border's colour, and those it covers in part (antialiased).
Drawn drawnDown(double scale, double width)
{
    QImage image(QSize(40, 20) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::drawBorder(painter, QRectF(0, 0, 40, 20), 5, width, Qt::white);
    }
    Drawn drawn;
    for (int y = 0; y < image.height() / 2; ++y) {
        const int grey = qGray(image.pixel(image.width() / 2, y));
        if (grey == 255)
            ++drawn.solid;
        else if (grey > 0)
            ++drawn.partial;
    }
    return drawn;
}

} // namespace

TEST(Border, IsDrawnAtLeastOneDevicePixelWideAndNoWiderThanAskedOtherwise)
{
    const struct {
        const char *what;
        double scale;
        double width;
        int solid;
    } cases[] = {
        {"half a point where a point is one pixel", 1, 0.5, 1},
        {"half a point where a point is two pixels", 2, 0.5, 1},
        {"one point where a point is one pixel", 1, 1, 1},
        {"two points where a point is one pixel", 1, 2, 2},
        {"two points where a point is two pixels", 2, 2, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn drawn = drawnDown(c.scale, c.width);
        EXPECT_EQ(drawn.solid, c.solid);
        EXPECT_EQ(drawn.partial, 0) << "the line lies on whole pixels";
    }
}
