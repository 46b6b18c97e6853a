/*
 * Checks the test-support readers everyFrame, frameAt and probe against what the ffmpeg and
 * ffprobe commands give for the same clips. The clips cover odd sizes, pictures wider than the
 * 360-pixel cap, quarter turns either way, a half turn, and a turn made by the media layer.
 * commandFrames and commandProbe run the commands and parse their output. expectSameFields
 * compares only the fields that the in-process probe reports.
 */
#include "tests/ClipFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

// The tests read exports within their own process; their tolerances were set against what the
// ffmpeg and ffprobe commands read, so what the process reads must be what the commands read,
// byte for byte, upright and scaled alike.

namespace {

// Every frame the ffmpeg command gives for `filters` (may be empty) as RGB pictures, from one
// binary PPM after another; empty when it fails.
std::vector<QImage> commandFrames(const QString &movie, const QStringList &filters)
{
    QProcess process;
    // The command reads the first video stream only and keeps every decoded frame as it comes,
    // with none doubled or dropped. It writes raw RGB PPM pictures back to back on standard
    // output.
    process.start("ffmpeg",
        QStringList{"-hide_banner", "-loglevel", "error", "-i", movie, "-map", "0:v:0", "-fps_mode",
            "passthrough"}
            + filters + QStringList{"-f", "image2pipe", "-c:v", "ppm", "-pix_fmt", "rgb24", "-"});
    // A run longer than 60 s or a non-zero exit code gives no frames at all, which the callers
    // assert against.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QByteArray bytes = process.readAllStandardOutput();
    std::vector<QImage> frames;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // "P6\n<width> <height>\n255\n" then the pixels.
        const QList<QByteArray> header = bytes.mid(at, 32).split('\n');
        if (header.size() < 4 || header[0] != "P6")
            return {};
        const QList<QByteArray> size = header[1].split(' ');
        const int width = size.value(0).toInt();
        const int height = size.value(1).toInt();
        // Skips the three lines and their newlines: for P6, 160 120 and 255 that is 2 + 7 + 3 + 3
        // = 15 bytes.
        at += header[0].size() + header[1].size() + header[2].size() + 3;
        // There are three bytes a pixel, so a 160 x 120 frame is 57600 bytes.
        const qsizetype pixels = qsizetype(width) * height * 3;
        // A bad size or a short last frame makes the whole result empty rather than a partial
        // list.
        if (width <= 0 || height <= 0 || bytes.size() - at < pixels)
            return {};
        frames.push_back(QImage(reinterpret_cast<const uchar *>(bytes.constData() + at), width,
            height, width * 3, QImage::Format_RGB888)
                             .copy());
        at += pixels;
    }
    return frames;
}

QJsonObject commandProbe(const QString &path)
{
    QString output;
    if (!testsupport::runTool("ffprobe",
            {"-v", "error", "-show_format", "-show_streams", "-of", "json", path}, &output))
        return {};
    return QJsonDocument::fromJson(output.toUtf8()).object();
}

// Every field of `read` has the value ffprobe gives it.
void expectSameFields(const QJsonObject &read, const QJsonObject &command, const std::string &where)
{
    for (auto field = read.begin(); field != read.end(); ++field) {
        // Side data is compared only by the rotation of its first entry; no other side-data field
        // is checked.
        if (field.value().isArray() && field.key() == QLatin1String("side_data_list")) {
            EXPECT_EQ(field.value().toArray().at(0).toObject().value("rotation"),
                command.value(field.key()).toArray().at(0).toObject().value("rotation"))
                << where << " rotation";
            continue;
        }
        // Fields that ffprobe has but the in-process probe lacks are never checked, since only
        // `read` is walked.
        EXPECT_EQ(field.value(), command.value(field.key()))
            << where << ' ' << field.key().toStdString();
    }
}

struct Case {
    const char *name;
    std::function<QString()> movie;
};

// Lets gtest print a case by its name instead of by its raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

QString wideBars()
{
    // 642 x 362 is wider than the 360 cap, so every frame gets scaled down; 0.4 s at 30 fps is 12
    // frames.
    return testsupport::ffmpegClip("wide-bars.mp4", {"smptebars=size=642x362:rate=30"},
        {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-t", "0.4"});
}

class ClipReading : public ::testing::TestWithParam<Case> { };

TEST_P(ClipReading, FramesAndAccountsAreTheCommandsOwn)
{
    const QString movie = GetParam().movie();
    ASSERT_FALSE(movie.isEmpty());

    const std::vector<QImage> scaled = testsupport::everyFrame(movie, 360);
    // The filter caps the width at 360 and picks the height that keeps the ratio, rounded to an
    // even number. ffmpeg turns rotated clips upright before filtering, so the cap applies to the
    // width as shown.
    const std::vector<QImage> expected = commandFrames(movie, {"-vf", "scale='min(iw,360)':-2"});
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(scaled.size(), expected.size());
    for (size_t i = 0; i < scaled.size(); ++i)
        EXPECT_TRUE(scaled[i] == expected[i])
            << "frame " << i << " read " << scaled[i].width() << " x " << scaled[i].height()
            << ", by the command " << expected[i].width() << " x " << expected[i].height();

    // A frame at a time, whole: the first one shown from 0.2 s on.
    const std::vector<QImage> whole = commandFrames(movie, {"-ss", "0.2", "-frames:v", "1"});
    // With -ss placed after the input, ffmpeg decodes from the start and drops frames before 0.2
    // s, so the one frame left is the frame shown at that time.
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(testsupport::frameAt(movie, whole[0].size(), 0.2) == whole[0]);
    EXPECT_TRUE(testsupport::frameAt(movie, whole[0].size() / 2, 0.2).isNull())
        << "a frame of another size than asked is no frame";

    const QJsonObject read = testsupport::probe(movie);
    const QJsonObject command = commandProbe(movie);
    expectSameFields(read["format"].toObject(), command["format"].toObject(), "format");
    const QJsonArray streams = read["streams"].toArray();
    // The stream counts must match before streams can be paired by index.
    ASSERT_EQ(streams.size(), command["streams"].toArray().size());
    for (qsizetype i = 0; i < streams.size(); ++i)
        expectSameFields(streams[i].toObject(), command["streams"].toArray()[i].toObject(),
            "stream " + std::to_string(i));
}

// The name lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Clips, ClipReading,
    ::testing::Values(Case{"BarsWithSound", testsupport::barsWithTone},
        Case{"OddSizeFullColour", [] { return testsupport::sizedClip(161, 97); }},
        Case{"WiderThanRead", wideBars},
        Case{"StoredAQuarterTurnBack",
            [] { return testsupport::withDisplayRotation("wide-90.mp4", wideBars(), -90); }},
        Case{"StoredAQuarterTurn",
            [] { return testsupport::withDisplayRotation("wide-270.mp4", wideBars(), 90); }},
        Case{"StoredUpsideDown",
            [] { return testsupport::withDisplayRotation("wide-180.mp4", wideBars(), 180); }},
        Case{"TurnedByTheMediaLayer", testsupport::barsRotated}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClipReadingFaults, WhatIsNoMovieReadsAsNothing)
{
    const QString text = testsupport::notMedia();
    EXPECT_TRUE(testsupport::everyFrame(text, 360).empty());
    EXPECT_TRUE(testsupport::frameAt(text, {160, 120}, 0).isNull());
    EXPECT_TRUE(testsupport::probe(text).isEmpty());
    // A sound-only file has no picture size.
    EXPECT_FALSE(testsupport::probedPictureSize(testsupport::toneOnly()).isValid());
    EXPECT_TRUE(testsupport::everyFrame(testsupport::toneOnly(), 360).empty());
    // The bars clip runs 10 s, so 60 s lies past its end.
    EXPECT_TRUE(testsupport::frameAt(testsupport::barsWithTone(), {160, 120}, 60).isNull())
        << "no frame is shown after the end";
}

} // namespace
