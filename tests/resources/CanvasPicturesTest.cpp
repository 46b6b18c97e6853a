/*
 * Checks the generated picture resources. Each numbered series must exist with an exact count and
 * pixel size. A set of ratio icons and a style bundle folder must hold pictures of fixed sizes.
 * Shape masks must be dark shapes on a white canvas. The generator must write byte-identical files
 * on two runs. Paths come from core::resourcePath, which the tests expect to return an empty
 * string for a name that is not there.
 */
#include "platform/core/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage canvasPicture(const QString &name)
{
    const QString path = core::resourcePath(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " is not among the generated resources";
    // After an empty path, QImage is null with size 0x0, so the caller's size check fails as well.
    return QImage(path);
}

// Checks that `count` numbered resources exist, each of `size`.
void expectNumbered(const char *pattern, int first, int count, QSize size)
{
    for (int n = first; n < first + count; ++n) {
        // With pattern "E%03d.png" and n = 7, the name is "E007.png".
        const QString name = QString::asprintf(pattern, n);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(canvasPicture(name).size(), size);
    }
    // One past the last does not exist: the counts are exact.
    EXPECT_TRUE(core::resourcePath(QString::asprintf(pattern, first + count)).isEmpty());
}

QByteArray digestOfFolder(const QString &folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Files are taken in name order so the digest does not depend on directory order. Each file
    // adds its name and then its bytes, so a renamed file changes the digest too. Files that
    // cannot be opened are skipped.
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            hash.addData(name.toUtf8());
            hash.addData(file.readAll());
        }
    }
    return hash.result();
}

} // namespace

TEST(CanvasPictures, TexturesPhotosAndShapesHaveTheirCountsAndSizes)
{
    expectNumbered("E%03d.png", 1, 38, {512, 512});
    expectNumbered("D%03d.jpg", 1, 49, {1024, 768});
    expectNumbered("D%03d_thumb.jpg", 1, 49, {60, 60});
    expectNumbered("SH%03d.png", 1, 21, {512, 512});
    expectNumbered("TSH%03d.png", 1, 21, {60, 60});
}

TEST(CanvasPictures, IconsAndStyleBundle)
{
    for (const char *ratio : {"1_1", "4_3", "3_4", "16_9", "9_16", "3_2", "2_3", "5_4", "4_5"}) {
        SCOPED_TRACE(ratio);
        EXPECT_EQ(canvasPicture(QString::fromLatin1(ratio) + ".png").size(), QSize(25, 25));
        EXPECT_EQ(canvasPicture(QString::fromLatin1(ratio) + "@2x.png").size(), QSize(50, 50));
    }
    EXPECT_EQ(canvasPicture("blurgo.png").size(), QSize(30, 30));
    EXPECT_EQ(canvasPicture("photogo@2x.png").size(), QSize(60, 60));
    EXPECT_EQ(canvasPicture("tools@2x.png").size(), QSize(60, 60));
    const QDir bundle(QDir(core::resourcesDirectory()).filePath("hhg.bundle"));
    const struct {
        const char *stem;
        int first;
        int count;
    } styles[] = {{"hhq", 0, 8}, {"hhp", 0, 8}, {"hhs", 0, 5}, {"hht", 0, 8}, {"hho", 1, 8}};
    for (const auto &style : styles) {
        for (int n = style.first; n < style.first + style.count; ++n) {
            const QString name = QString::asprintf("%s%d.png", style.stem, n);
            SCOPED_TRACE(name.toStdString());
            const QImage icon(bundle.filePath(name));
            EXPECT_EQ(icon.size(), QSize(50, 50));
        }
        // The number after a series' last must not exist, so the counts are exact.
        EXPECT_FALSE(
            bundle.exists(QString::asprintf("%s%d.png", style.stem, style.first + style.count)));
    }
}

TEST(CanvasPictures, ShapeMasksAreBlackShapesOnWhite)
{
    for (int n = 1; n <= 21; ++n) {
        SCOPED_TRACE(n);
        const QImage mask = canvasPicture(QString::asprintf("SH%03d.png", n));
        ASSERT_FALSE(mask.isNull());
        int black = 0;
        // Sampling every fourth pixel each way gives 128 x 128 = 16384 samples for a 512x512 mask,
        // matching the denominator below.
        for (int y = 0; y < mask.height(); y += 4)
            for (int x = 0; x < mask.width(); x += 4)
                black += qRed(mask.pixel(x, y)) < 128;
        const double share = black / double((mask.width() / 4) * (mask.height() / 4));
        EXPECT_GT(share, 0.08) << "the shape opens a good part of the canvas";
        EXPECT_LT(share, 0.95) << "and leaves canvas around it";
        EXPECT_EQ(qRed(mask.pixel(0, 0)), 255) << "the corner stays canvas";
    }
}

TEST(CanvasPictures, GeneratorWritesTheSameFilesEveryRun)
{
    QTemporaryDir first;
    QTemporaryDir second;
    for (const QTemporaryDir *folder : {&first, &second}) {
        QProcess generator;
        generator.start(
            QStringLiteral(REELHUE_RESOURCE_GENERATOR), {"shape-masks", folder->path()});
        // Each run gets up to 120 seconds and must exit with code 0.
        ASSERT_TRUE(generator.waitForFinished(120000));
        ASSERT_EQ(generator.exitCode(), 0);
    }
    // The first run must write exactly 42 files; the digest then compares names and bytes across
    // both runs.
    EXPECT_EQ(QDir(first.path()).entryList(QDir::Files).size(), 42);
    EXPECT_EQ(digestOfFolder(first.path()), digestOfFolder(second.path()));
}
