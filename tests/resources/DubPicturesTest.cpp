/*
 * Checks a set of generated button pictures. Each comes at its point size and at double size for
 * @2x, with a clear corner and a real drawing. The record button pictures must be strongly red,
 * with the second stop picture dim. The stop pictures must show a square smaller than the start
 * picture's disc.
 */
#include "platform/core/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage dubPicture(const QString &name)
{
    const QString path = core::resourcePath(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " is not among the generated resources";
    // Converting to ARGB32 gives every picture an alpha channel for qAlpha, whatever format the
    // file was saved in.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(DubPictures, EachPictureHasItsSizeAndDoubleAndSomethingDrawn)
{
    struct Case {
        const char *name;
        QSize points;
    } cases[] = {
        {"settings", {28, 28}},
        {"dubstart", {80, 80}},
        {"dubstop1", {80, 80}},
        {"dubstop2", {80, 80}},
        {"dub", {30, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QImage plain = dubPicture(name + ".png");
        const QImage doubled = dubPicture(name + "@2x.png");
        EXPECT_EQ(plain.size(), c.points);
        EXPECT_EQ(doubled.size(), c.points * 2);
        EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 0) << "the corner is not clear";
        int drawn = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                drawn += qAlpha(plain.pixel(x, y)) > 200 ? 1 : 0;
        // More than a twentieth of the pixels must be nearly opaque; a 28x28 picture needs at
        // least 40 of its 784.
        EXPECT_GT(drawn, plain.width() * plain.height() / 20);
    }
}

TEST(DubPictures, TheRecordButtonIsRedAndBlinksBetweenABrightAndADimStop)
{
    // (40, 40) is the centre of the 80x80 pictures.
    const QPoint middle(40, 40);
    const QRgb start = dubPicture("dubstart.png").pixel(middle);
    const QRgb bright = dubPicture("dubstop1.png").pixel(middle);
    const QRgb dim = dubPicture("dubstop2.png").pixel(middle);
    for (QRgb red : {start, bright})
        EXPECT_GT(qRed(red) - qGreen(red), 150);
    EXPECT_LT(qRed(dim), qRed(bright) / 2);
    // Ready shows a disc, recording a smaller square: above the square the disc is still red.
    const QPoint aboveTheSquare(40, 16);
    const QRgb disc = dubPicture("dubstart.png").pixel(aboveTheSquare);
    EXPECT_GT(qRed(disc) - qGreen(disc), 150);
    // At (40, 16) the first stop picture must be nearly clear, with alpha under 50.
    EXPECT_LT(qAlpha(dubPicture("dubstop1.png").pixel(aboveTheSquare)), 50);
}
