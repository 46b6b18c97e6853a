#include "editor/PhotoFile.h"
#include "tests/PictureFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray jpeg(const QImage &picture, const std::function<void(QImageWriter &)> &setUp = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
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
                    w.setTransformation(QImageIOHandler::TransformationRotate90);
                }),
            {120, 160}},
        {"whole.png", wholePng, {160, 120}},
        {"widest.png", png(QImage(kLargestPhotoSide, 2, QImage::Format_RGB32)),
            {kLargestPhotoSide, 2}},
        {"cut.jpg", whole.left(whole.size() * 2 / 3), {}},
        {"header-only.jpg", whole.left(200), {}},
        {"cut.png", wholePng.left(wholePng.size() / 2), {}},
        {"text.jpg", QByteArray("not a picture\n"), {}},
        {"empty.png", QByteArray(), {}},
        {"too-wide.png", png(QImage(kLargestPhotoSide + 1, 2, QImage::Format_RGB32)), {}},
        {"too-tall.png", png(QImage(2, kLargestPhotoSide + 1, QImage::Format_RGB32)), {}},
    };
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
        EXPECT_EQ(read.isNull(), !c.size.isValid());
        if (c.size.isValid()) {
            EXPECT_EQ(read.size(), c.size);
        }
        EXPECT_EQ(error.isEmpty(), c.size.isValid()) << error.toStdString();
    }
    // The turned photo stands upright: its red quarter, stored top left, is now top right.
    QString error;
    const QImage turned = readPhoto(folder.filePath("turned.jpg"), &error);
    ASSERT_FALSE(turned.isNull());
    EXPECT_GT(qRed(turned.pixel(90, 30)), 200);
    EXPECT_LT(qGreen(turned.pixel(90, 30)), 60);
}
