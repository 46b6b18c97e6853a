/*
 * Checks the generated trim-screen pictures. Each must exist at its point size and at double that
 * size. Each must be partly drawn on a clear ground, and most must use only white ink. The keep
 * and cut mode pictures must fill opposite pieces. inkOf reduces a picture to its drawn share and
 * whether that ink is all white, for these checks.
 */
#include "platform/core/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage resource(const QString &name)
{
    const QString path = core::resourcePath(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " is not among the generated resources";
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// The share of a picture's pixels that are drawn (not clear), and whether all drawn pixels
// are white.
struct Ink {
    // The fraction of all pixels that are drawn, from 0 to 1.
    double coverage = 0;
    bool white = true;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Pixels with alpha below 200 count as clear, so soft antialiased edges neither add
            // coverage nor break whiteness.
            if (qAlpha(p) < 200)
                continue;
            ++drawn;
            // White means every channel is above 240.
            ink.white = ink.white && qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
        }
    // A null image gives coverage 0 instead of dividing by zero. For 11×44 = 484 pixels, the
    // bounds 0.005 and 0.6 below need at least 3 and at most 290 drawn pixels.
    ink.coverage = image.isNull() ? 0 : double(drawn) / (image.width() * image.height());
    return ink;
}

} // namespace

TEST(TrimPictures, EachPictureHasItsSizeAndDoubleAndIsWhiteOnClear)
{
    struct Case {
        const char *name;
        QSize points;
        bool allWhite; // the needle and the replay disc have dark outlines
    } cases[] = {
        {"scl", {11, 44}, true},
        {"scr", {11, 44}, true},
        {"scm", {19, 44}, false},
        {"trimmode0", {26, 20}, true},
        {"trimmode1", {26, 20}, true},
        {"trimcentre", {100, 110}, true},
        {"trimplay", {30, 30}, false},
        {"trim", {30, 30}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QImage plain = resource(name + ".png");
        const QImage doubled = resource(name + "@2x.png");
        ASSERT_EQ(plain.size(), c.points);
        ASSERT_EQ(doubled.size(), c.points * 2);
        const Ink ink = inkOf(plain);
        EXPECT_GT(ink.coverage, 0.005) << "something is drawn";
        EXPECT_LT(ink.coverage, 0.6) << "on a clear ground";
        if (c.allWhite) {
            EXPECT_TRUE(ink.white);
        }
        EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 0);
    }
}

TEST(TrimPictures, KeepAndCutShowTheRangeTheOtherWayRound)
{
    const QImage keep = resource("trimmode0.png");
    const QImage cut = resource("trimmode1.png");
    // The middle piece is filled for keep and hollow for cut; the outer ones the reverse.
    EXPECT_EQ(qAlpha(keep.pixel(13, 10)), 255);
    EXPECT_EQ(qAlpha(cut.pixel(13, 10)), 0);
    EXPECT_EQ(qAlpha(keep.pixel(4, 10)), 0);
    EXPECT_EQ(qAlpha(cut.pixel(4, 10)), 255);
}
