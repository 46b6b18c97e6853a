/*
 * Checks writeStillMovie, which makes an H.264 movie showing one picture for a given length over a
 * sound track. Each result is read back with a probe, with a packet checksum of the sound, with
 * the box order, through the media layer and by decoding a frame. The failure cases start from an
 * existing file and require that it stay as it was, with no ".part" file left next to it.
 */
#include "platform/media/StillMovie.h"
#include "platform/media/Asset.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QJsonObject streamOfType(const QJsonObject &probe, const QString &type)
{
    // Returns the first stream whose codec_type matches, or an empty object when there is none.
    for (const QJsonValue &stream : probe.value("streams").toArray()) {
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    }
    return {};
}

} // namespace

TEST(StillMovie, ShowsThePictureForTheLengthOverTheSoundCopiedAsItIs)
{
    // One showing more than whole seconds, so the track runs at more than a frame a second.
    struct Case {
        int width, height;
        int encodedWidth, encodedHeight;
        double seconds;
        int frames;
    } cases[] = {
        {64, 48, 64, 48, 2.0, 3},
        {63, 47, 64, 48, 1.5, 2}, // odd sides grow by one repeated column and row
        {48, 64, 48, 64, 0.1, 1},
    };
    const QString sound = testsupport::toneOnly();
    const QStringList soundPackets = testsupport::soundPacketChecksums(sound);
    ASSERT_FALSE(soundPackets.isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        QTemporaryDir folder;
        const QString movie = folder.filePath("still.mp4");
        QString error;
        ASSERT_TRUE(media::writeStillMovie(
            testsupport::fourQuarters(QSize(c.width, c.height)), sound, c.seconds, movie, &error))
            << error.toStdString();
        // A ".part" file next to the target must not remain after a successful write.
        EXPECT_FALSE(QFile::exists(movie + ".part"));

        const QJsonObject probe = testsupport::probe(movie);
        const QJsonObject video = streamOfType(probe, "video");
        EXPECT_EQ(video.value("codec_name").toString(), QStringLiteral("h264"));
        EXPECT_EQ(video.value("width").toInt(), c.encodedWidth);
        EXPECT_EQ(video.value("height").toInt(), c.encodedHeight);
        EXPECT_EQ(video.value("nb_frames").toString(), QString::number(c.frames));
        EXPECT_NEAR(video.value("duration").toString().toDouble(), c.seconds, 0.01);
        // Equal checksums for every sound packet show that the sound was copied without being
        // encoded again.
        EXPECT_EQ(testsupport::soundPacketChecksums(movie), soundPackets);
        const auto [moov, mdat] = testsupport::moovAndMdatOffsets(movie);
        // The moov index must come before the mdat data in the file.
        EXPECT_LT(moov, mdat) << "the index comes first";
        // The media layer takes it as a video with sound.
        const auto asset = media::Asset::fromFile(movie);
        EXPECT_EQ(asset->tracksWithMediaType(media::MediaType::Video).size(), 1u)
            << asset->errorString().toStdString();
        EXPECT_EQ(asset->tracksWithMediaType(media::MediaType::Audio).size(), 1u);
        // The last showing, which only refers to the first, shows the picture too.
        const double lastShowing = std::max(0.0, c.seconds * (c.frames - 1) / c.frames - 0.01);
        EXPECT_TRUE(testsupport::showsFourQuarters(
            testsupport::frameAt(movie, QSize(c.encodedWidth, c.encodedHeight), lastShowing)
                .copy(0, 0, c.width, c.height)));

        const QImage frame = testsupport::firstFrame(movie, QSize(c.encodedWidth, c.encodedHeight));
        // The padding repeats the picture's last column and row.
        EXPECT_TRUE(testsupport::showsFourQuarters(frame.copy(0, 0, c.width, c.height)));
        // The bottom-right encoded pixel must be within 8 grey levels of the picture's
        // bottom-right pixel. For 63x47 that compares (63, 47) with (62, 46).
        EXPECT_NEAR(qGray(frame.pixel(c.encodedWidth - 1, c.encodedHeight - 1)),
            qGray(frame.pixel(c.width - 1, c.height - 1)), 8);
    }
}

TEST(StillMovie, AFailureLeavesWhatWasThereAndNoPartialFile)
{
    struct Case {
        const char *name;
        QImage picture;
        QString sound;
        double seconds;
    } cases[] = {
        {"a sound file that is not media", testsupport::fourQuarters(QSize(64, 48)),
            testsupport::notMedia(), 1},
        {"a movie without sound", testsupport::fourQuarters(QSize(64, 48)),
            testsupport::barsWithoutAudio(), 1},
        {"a missing sound file", testsupport::fourQuarters(QSize(64, 48)), "/nonexistent/ao0.m4a",
            1},
        {"no picture", QImage(), testsupport::toneOnly(), 1},
        {"no length", testsupport::fourQuarters(QSize(64, 48)), testsupport::toneOnly(), 0},
    };
    // The cases cover a bad or soundless sound file, a missing one, an empty picture and a length
    // of zero. Each must fail with an error and leave the earlier file as it was.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString movie = folder.filePath("im.mp4");
        {
            QFile before(movie);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("the movie made before");
        }
        QString error;
        EXPECT_FALSE(media::writeStillMovie(c.picture, c.sound, c.seconds, movie, &error));
        EXPECT_FALSE(error.isEmpty());
        QFile after(movie);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), QByteArray("the movie made before"));
        EXPECT_FALSE(QFile::exists(movie + ".part"));
    }
}

TEST(StillMovie, AFolderThatCannotBeWrittenFailsCleanly)
{
    QString error;
    EXPECT_FALSE(media::writeStillMovie(testsupport::fourQuarters(QSize(64, 48)),
        testsupport::toneOnly(), 1, "/nonexistent/folder/im.mp4", &error));
    EXPECT_FALSE(error.isEmpty());
}
