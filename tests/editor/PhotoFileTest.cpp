/*
 * Tests the photo reader and the movie-size rule against pictures built in memory and written to a
 * temporary folder. jpeg and png encode a four-quarter test picture into bytes. The first test
 * writes each case as its own file, reads it back with readPhoto, and compares the result's size
 * and error text with the case. Beyond size, it checks that the EXIF-turned picture comes out
 * upright and that the scaled-down large photos still show their four quarters. The second test
 * checks givesAMoviePicture on a table of sizes.
 */
#include "editor/PhotoFile.h"
#include "tests/PictureFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Encodes at quality 90. `setUp` runs before the write, so options such as progressive scan or an
// orientation tag apply to these bytes.
QByteArray jpeg(const QImage &picture, const std::function<void(QImageWriter &)> &setUp = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open before the writer can write into it, and it fills `bytes` in place.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (setUp)
        setUp(writer);
    writer.write(picture);
    return bytes;
}

QByteArray png(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png");
    return bytes;
}

} // namespace

TEST(PhotoFile, ReadsWholePhotosUprightAndRefusesTheRest)
{
    const QImage quarters = testsupport::fourQuarters(QSize(160, 120));
    const QByteArray whole = jpeg(quarters);
    const QByteArray wholePng = png(quarters);
    // One file per case. An invalid `size` means readPhoto must refuse the file: a null image and
    // a non-empty error.
    struct Case {
        const char *name;
        QByteArray bytes;
        QSize size; // invalid: refused
    } cases[] = {
        {"whole.jpg", whole, {160, 120}},
        {"progressive.jpg",
            jpeg(quarters, [](QImageWriter &w) { w.setProgressiveScanWrite(true); }), {160, 120}},
        {"trailing.jpg", whole + QByteArray("appended by a camera"), {160, 120}},
        // Stored as 160 x 120 and tagged to be turned a quarter: read 120 x 160.
        {"turned.jpg",
            jpeg(quarters,
                [](QImageWriter &w) {
                    // Only the tag says to turn the picture. The stored pixels stay 160 x 120, so
                    // reading it upright must swap the sides.
                    w.setTransformation(QImageIOHandler::TransformationRotate90);
                }),
            {120, 160}},
        {"whole.png", wholePng, {160, 120}},
        // What phones take, 48 megapixels: more than Qt decodes unless asked.
        {"phone.jpg", jpeg(testsupport::fourQuarters(QSize(8000, 6000))), {8000, 6000}},
        // Larger photos are kept at 8192 on the long side.
        {"wide.jpg", jpeg(testsupport::fourQuarters(QSize(9000, 3000))), {8192, 2731}},
        {"widest.png", png(QImage(kLargestPhotoSide, 2, QImage::Format_RGB32)),
            {kLargestKeptPhotoSide, 1}},
        {"tallest.png", png(QImage(4, kLargestPhotoSide, QImage::Format_RGB32)),
            {2, kLargestKeptPhotoSide}},
        {"cut.jpg", whole.left(whole.size() * 2 / 3), {}},
        {"header-only.jpg", whole.left(200), {}},
        {"cut.png", wholePng.left(wholePng.size() / 2), {}},
        {"text.jpg", QByteArray("not a picture\n"), {}},
        {"empty.png", QByteArray(), {}},
        {"too-wide.png", png(QImage(kLargestPhotoSide + 1, 2, QImage::Format_RGB32)), {}},
        {"too-tall.png", png(QImage(2, kLargestPhotoSide + 1, QImage::Format_RGB32)), {}},
    };
    // The folder and its files are removed when it goes out of scope, at the end of the test.
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        QString error;
        const QImage read = readPhoto(path, &error);
        // Null exactly for the refused cases. Examples: truncated data, text, empty bytes, and one
        // pixel past kLargestPhotoSide.
        EXPECT_EQ(read.isNull(), !c.size.isValid());
        if (c.size.isValid()) {
            // A worked example from the table: 9000 x 3000 is fitted to 8192 wide, and 3000 x 8192
            // / 9000 = 2730.7, which gives 2731.
            EXPECT_EQ(read.size(), c.size);
        }
        // The error text is streamed out, so an unexpected refusal shows its reason.
        EXPECT_EQ(error.isEmpty(), c.size.isValid()) << error.toStdString();
    }
    // The turned photo stands upright: its red quarter, stored top left, is now top right.
    QString error;
    const QImage turned = readPhoto(folder.filePath("turned.jpg"), &error);
    ASSERT_FALSE(turned.isNull());
    // In the 120 x 160 upright picture, (90, 30) lies in the top-right quarter, where the turn
    // puts the stored top-left red quarter.
    EXPECT_GT(qRed(turned.pixel(90, 30)), 200);
    EXPECT_LT(qGreen(turned.pixel(90, 30)), 60);
    // The large photos are whole, only smaller.
    for (const char *name : {"phone.jpg", "wide.jpg"}) {
        SCOPED_TRACE(name);
        // readPhoto is called again on each file, so this checks the picture content, not only the
        // size recorded above.
        EXPECT_TRUE(testsupport::showsFourQuarters(readPhoto(folder.filePath(name), &error)));
    }
}

TEST(PhotoFile, APhotoTooThinForAMovieIsToldApart)
{
    const struct {
        QSize size;
        bool movie;
    } cases[] = {
        {{2, 2}, true},
        {{1, 2}, false},
        {{8192, 1}, false},
        {{1024, 2}, true},
        {{1025, 2}, false}, // 1024 x 1.998 in the movie
        {{8192, 16}, true},
        {{16, 8192}, true},
        {{8192, 15}, false},
        {{8000, 6000}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height());
        // The cases fit the long side to 1024 and require a short side of at least 2. For example,
        // 8192 x 16 becomes 1024 x 2, which passes, while 8192 x 15 becomes 1024 x 1.875, which
        // fails. A 1-wide side fails at any length.
        EXPECT_EQ(givesAMoviePicture(c.size), c.movie);
    }
}
