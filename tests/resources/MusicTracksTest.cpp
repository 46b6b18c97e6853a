/*
 * Checks the generated music resources. It checks the track bundle's folder layout, and uses
 * ffprobe and ffmpeg to check each track's audio format, length, clean decoding and loudness. It
 * checks that a fresh generator run reproduces every track byte for byte, and it checks the sizes
 * and transparency of the music pictures. Tests find the shipped bundle through
 * core::resourcePath, list its tracks with tracksIn and read file bytes with contents. The
 * reproducibility test runs the generator program named by a build macro and writes into a
 * temporary folder that is removed when the test ends.
 */
#include "platform/core/Paths.h"
#include "tests/ClipFixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Flags an empty path as a non-fatal failure but still returns it, so the calling test goes on and
// fails on its own later checks.
QString bundle()
{
    const QString path = core::resourcePath(QStringLiteral("track.bundle"));
    EXPECT_FALSE(path.isEmpty()) << "track.bundle is not among the generated resources";
    return path;
}

// The files of each category folder, as "category/file".
QStringList tracksIn(const QString &folder)
{
    QStringList found;
    const QDir root(folder);
    // Looks one level deep only: files directly inside each category folder. Files at the bundle's
    // top level and deeper folders are left out. Categories and files are both sorted by name, so
    // the result can be compared with a fixed expected list.
    for (const QString &category : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        for (const QString &file : QDir(root.filePath(category)).entryList(QDir::Files, QDir::Name))
            found << category + '/' + file;
    }
    return found;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty byte array rather than a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MusicTracks, ThreeCategoriesOfThreeTracksEach)
{
    // The order matters here: tracksIn sorts categories by name, then files within each category.
    EXPECT_EQ(tracksIn(bundle()),
        QStringList({"Arpeggios/Ripples.mp4", "Arpeggios/Staircase.mp4", "Arpeggios/Starlight.mp4",
            "Beats/March.mp4", "Beats/Rain.mp4", "Beats/Shuffle.mp4", "Chords/Harbour.mp4",
            "Chords/Lanterns.mp4", "Chords/Morning.mp4"}));
}

TEST(MusicTracks, EachIsTwentyToFortySecondsOfStereoAacThatDecodesAndIsHeard)
{
    for (const QString &track : tracksIn(bundle())) {
        // Labels every failure in this iteration with the track it came from.
        SCOPED_TRACE(track.toStdString());
        const QString path = QDir(bundle()).filePath(track);
        QString json;
        ASSERT_TRUE(testsupport::runTool("ffprobe",
            {"-v", "error", "-show_streams", "-show_format", "-of", "json", path}, &json));
        const QJsonObject probe = QJsonDocument::fromJson(json.toUtf8()).object();
        const QJsonArray streams = probe.value("streams").toArray();
        // A fatal failure here returns from the whole test, so the tracks after this one go
        // unchecked.
        ASSERT_EQ(streams.size(), 1);
        const QJsonObject sound = streams[0].toObject();
        EXPECT_EQ(sound.value("codec_name").toString(), QStringLiteral("aac"));
        EXPECT_EQ(sound.value("channels").toInt(), 2);
        // ffprobe's JSON gives sample_rate as a string, so it is compared as text. The duration
        // below is likewise a string that is parsed to a double.
        EXPECT_EQ(sound.value("sample_rate").toString(), QStringLiteral("44100"));
        const double seconds
            = probe.value("format").toObject().value("duration").toString().toDouble();
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        // -xerror stops at the first error in the stream, with a failing exit code.
        EXPECT_TRUE(testsupport::runTool(
            "ffmpeg", {"-v", "error", "-xerror", "-i", path, "-f", "null", "-"}));
        // The value returned by testsupport::maxVolume must be above -6.0.
        EXPECT_GT(testsupport::maxVolume(path), -6.0) << "the music is loud enough to hear";
    }
}

TEST(MusicTracks, EveryBuildMakesTheSameBytes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The generator takes a mode name and an output folder, and is expected to write track.bundle
    // inside that folder.
    ASSERT_TRUE(testsupport::runTool(
        QStringLiteral(REELHUE_RESOURCE_GENERATOR), {"music-tracks", folder.path()}));
    const QString made = folder.filePath("track.bundle");
    // Comparing the listings first makes a missing or extra track fail here, rather than being
    // silently skipped by the byte loop below.
    ASSERT_EQ(tracksIn(made), tracksIn(bundle()));
    for (const QString &track : tracksIn(made)) {
        EXPECT_TRUE(
            contents(QDir(made).filePath(track)) == contents(QDir(bundle()).filePath(track)))
            << track.toStdString();
    }
}

TEST(MusicPictures, EachPictureHasItsSizeAndDoubleAndIsDrawnOnClear)
{
    struct Case {
        const char *name;
        int points;
        QPoint drawn; // a point inside the picture's shape
    } cases[] = {{"cd", 30, {15, 20}}, {"music", 30, {11, 15}}, {"cancel", 22, {11, 11}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QImage plain(core::resourcePath(name + ".png"));
        const QImage doubled(core::resourcePath(name + "@2x.png"));
        EXPECT_EQ(plain.size(), QSize(c.points, c.points));
        EXPECT_EQ(doubled.size(), QSize(c.points, c.points) * 2);
        // Checked after the sizes, so a missing picture still reports both size mismatches but
        // stops before pixel() is read from a null image.
        ASSERT_FALSE(plain.isNull());
        EXPECT_EQ(qAlpha(plain.pixel(0, 0)), 0) << "a clear corner";
        EXPECT_EQ(qAlpha(plain.pixel(c.drawn)), 255) << "drawn";
    }
}
