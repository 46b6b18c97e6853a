/*
 * Checks two generated screen marks. The time marker must be 20×60 with a white centre, a clear
 * side and a 40×120 @2x version. The slider thumb must be 22×22, white at its centre and clear at
 * its corner.
 */
#include "platform/core/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage resource(const char *name)
{
    const QString path = core::resourcePath(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is not among the generated resources";
    // Converting to ARGB32 lets the exact qRgba comparisons hold whatever format the file was
    // stored in.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

TEST(ScreenMarks, TheTimeMarkerIsAWhiteCentreLineOnAClearGround)
{
    const QImage marker = resource("oback.png");
    ASSERT_EQ(marker.size(), QSize(20, 60));
    EXPECT_EQ(marker.pixel(10, 30), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(marker.pixel(2, 30)), 0);
    EXPECT_EQ(resource("oback@2x.png").size(), QSize(40, 120));
}

TEST(ScreenMarks, TheSliderThumbIsAWhiteDisc)
{
    const QImage thumb = resource("ss.png");
    ASSERT_EQ(thumb.size(), QSize(22, 22));
    EXPECT_EQ(thumb.pixel(11, 11), qRgba(255, 255, 255, 255));
    EXPECT_EQ(qAlpha(thumb.pixel(0, 0)), 0);
}

} // namespace
