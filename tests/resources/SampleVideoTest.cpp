/*
 * Checks the generated sample.mp4. ffprobe must report its streams and a length of three to five
 * seconds. Its first frame must hold the test pattern, its picture must change over time, and
 * rerunning the generator must reproduce the file byte for byte. run launches a tool, waits up to
 * a minute, expects exit code 0 and returns standard output. frameAt uses run to have ffmpeg
 * decode one frame to PNG. near compares two colours channel by channel.
 */
#include "platform/core/Paths.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

QString samplePath()
{
    const QString path = core::resourcePath(QStringLiteral("sample.mp4"));
    EXPECT_FALSE(path.isEmpty()) << "sample.mp4 is not among the generated resources";
    return path;
}

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    // The failure is non-fatal and prints the tool's standard error. The output is returned
    // regardless, so callers may receive empty or partial data.
    EXPECT_EQ(process.exitCode(), 0) << qPrintable(program) << " failed: "
                                     << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// Frame `index` of the clip as the ffmpeg command decodes it.
QImage frameAt(int index)
{
    // select=eq(n\,index) keeps only the frame whose number is index; the backslash escapes the
    // comma inside the filter. -frames:v 1 stops after that frame, and image2pipe writes it as PNG
    // to standard output.
    const QByteArray png = run(QStringLiteral("ffmpeg"),
                               {"-v", "error", "-i", samplePath(), "-vf",
                                QStringLiteral("select=eq(n\\,%1)").arg(index), "-frames:v", "1",
                                "-f", "image2pipe", "-vcodec", "png", "-"});
    // RGB32 drops alpha, so pixels compare by colour alone.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb a, QRgb b, int tolerance)
{
    // Each channel may differ by up to the tolerance inclusive. For example, (100, 100, 100) and
    // (112, 88, 100) are near at 12.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(SampleVideo, HoldsPicturesAndSoundForAFewSeconds)
{
    const QJsonObject probe =
        QJsonDocument::fromJson(run(QStringLiteral("ffprobe"), {"-v", "error", "-show_streams",
                                                                "-show_format", "-of", "json", samplePath()}))
            .object();
    const QJsonArray streams = probe.value("streams").toArray();
    // Exactly two streams. Their codecs are gathered into a set, so the stream order does not
    // matter.
    ASSERT_EQ(streams.size(), 2);
    std::set<QString> codecs;
    for (const QJsonValue &s : streams) {
        const QJsonObject stream = s.toObject();
        codecs.insert(stream.value("codec_name").toString());
        if (stream.value("codec_type").toString() == "video") {
            EXPECT_EQ(stream.value("width").toInt(), 640);
            EXPECT_EQ(stream.value("height").toInt(), 360);
        } else {
            EXPECT_EQ(stream.value("channels").toInt(), 2);
        }
    }
    EXPECT_EQ(codecs, (std::set<QString>{"h264", "aac"}));
    const double seconds = probe.value("format").toObject().value("duration").toString().toDouble();
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 5.0);
}

TEST(SampleVideo, PictureHoldsEveryHueSkinTonesAndGreys)
{
    const QImage frame = frameAt(0);
    ASSERT_EQ(frame.size(), QSize(640, 360));

    // Every twelfth of the colour circle appears strongly saturated along the top row.
    std::set<int> sectors;
    for (int x = 0; x < frame.width(); ++x) {
        const QColor c = QColor::fromRgb(frame.pixel(x, 4));
        // hsvHue is -1 for achromatic colours, which keeps greys out. Dividing by 30 maps hues 0
        // to 359 onto sectors 0 to 11; for example, hue 200 falls in sector 6.
        if (c.hsvSaturationF() > 0.7 && c.hsvHue() >= 0)
            sectors.insert(c.hsvHue() / 30);
    }
    EXPECT_EQ(sectors.size(), 12u);

    EXPECT_TRUE(near(frame.pixel(25, 190), qRgb(255, 224, 196), 12)) << "lightest skin tone";
    EXPECT_TRUE(near(frame.pixel(375, 190), qRgb(60, 40, 30), 12)) << "darkest skin tone";

    // Eleven grey steps from black to white along the bottom.
    for (int step = 0; step <= 10; ++step) {
        // Each grey step is 640/11, about 58 pixels wide, and +29 lands near its middle. Step 0
        // gives x = 29, and step 10 gives 6400/11 + 29 = 610 with integer division.
        const int x = step * 640 / 11 + 29;
        // The expected level runs from 0 to 255; for example, step 5 gives 127.
        const int level = 255 * step / 10;
        EXPECT_TRUE(near(frame.pixel(x, 340), qRgb(level, level, level), 8)) << "grey step " << step;
    }

    // Fine detail: single-pixel stripes alternate dark and light.
    EXPECT_GT(qGray(frame.pixel(420, 190)) - qGray(frame.pixel(421, 190)), 100);
}

TEST(SampleVideo, PictureMoves)
{
    const QImage first = frameAt(0);
    // Frame 60 is the sixty-first frame of the clip.
    const QImage later = frameAt(60);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(later.isNull());
    // The skin-coloured disc starts over the lightest swatch and has left it two seconds on.
    EXPECT_FALSE(near(first.pixel(50, 225), later.pixel(50, 225), 12));
    EXPECT_FALSE(near(first.pixel(0, 4), later.pixel(0, 4), 12)) << "the hues drift sideways";
}

TEST(SampleVideo, EveryBuildMakesTheSameBytes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The generator is given the sample-video mode and a temporary output folder; a non-zero exit
    // is reported as a non-fatal failure.
    run(QStringLiteral(REELHUE_RESOURCE_GENERATOR), {"sample-video", folder.path()});
    QFile made(folder.filePath("sample.mp4"));
    QFile shipped(samplePath());
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_TRUE(made.readAll() == shipped.readAll());
    // No partial output file may be left behind once generation finishes.
    EXPECT_FALSE(QFile::exists(folder.filePath("sample.mp4.part")));
}

} // namespace
