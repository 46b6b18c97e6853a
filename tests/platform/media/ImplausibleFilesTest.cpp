// Files that claim timings or display matrices no real video has: the asset refuses or tames
// them, so nothing downstream exports for days or allocates gigabytes for one picture.

#include "ExportAndWait.h"
#include "platform/media/Asset.h"
#include "platform/media/ExportSession.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/ImageGenerator.h"
#include "tests/ClipFixtures.h"
#include "tests/DamagedClips.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace media;
using core::AffineTransform;
using core::MediaTime;

TEST(ImplausibleFiles, TimingsNoVideoHasLoadAsFailedWithAReason)
{
    // 120 frames on a track of 15360 ticks a second, each lasting `ticks`.
    struct Case {
        const char *name;
        QString clip;
        const char *reason; // empty: the clip loads
    } cases[] = {
        {"36 hours", testsupport::retimedClip("timing-long.mp4", 0x01000000, 0xffffffffu),
            "24 hours"},
        {"15360 frames a second", testsupport::retimedClip("timing-fast.mp4", 1, 120),
            "frames a second"},
        {"a frame every 2 s", testsupport::retimedClip("timing-slow.mp4", 30720, 120 * 30720),
            "frames a second"},
        {"10 frames a second", testsupport::retimedClip("timing-10fps.mp4", 1536, 120 * 1536), ""},
    };
    // At 15360 ticks a second, 1536 ticks a frame is 10 frames a second, and 120 frames last 12 s,
    // the duration checked below; 1 tick a frame (15360 frames a second) and 30720 ticks a frame
    // (one every 2 s) are both refused.
    for (const Case &c : cases) {
        ASSERT_FALSE(c.clip.isEmpty()) << c.name;
        auto asset = Asset::fromFile(c.clip);
        // An empty reason marks a clip expected to load with its tracks; a refused clip has no
        // tracks and a Failed status.
        const bool loads = *c.reason == 0;
        EXPECT_EQ(asset->tracks().empty(), !loads) << c.name;
        EXPECT_EQ(asset->status(), loads ? Asset::Status::Loaded : Asset::Status::Failed) << c.name;
        EXPECT_TRUE(asset->errorString().contains(c.reason))
            << c.name << ": " << asset->errorString().toStdString();
        if (loads) {
            EXPECT_NEAR(asset->duration().seconds(), 12, 0.01) << c.name;
        }
    }
}

TEST(ImplausibleFiles, TheExporterRefusesFrameRatesAndSizesBeyondItsLimits)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    struct Case {
        const char *name;
        core::Size render;
        MediaTime frameDuration;
        const char *reason;
    } cases[] = {
        {"9000 pixels wide", {9000, 16}, {1, 30}, "8192"},
        {"5000 frames a second", {160, 120}, {1, 5000}, "frame duration"},
        // Its 64-bit count of ticks does not fit the encoder's int.
        {"a frame every 33333 s", {160, 120}, {3'000'000'000, 90000}, "frame duration"},
    };
    // Each export fails for its own reason: 9000 pixels exceeds the 8192 limit named in the error,
    // 1/5000 s is too short a frame, and 3,000,000,000 ticks at 90000 a second (about 33333 s) is
    // more than an int's 2,147,483,647.
    for (const Case &c : cases) {
        QTemporaryDir dir;
        auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(*asset);
        composition->renderSize = c.render;
        composition->frameDuration = c.frameDuration;
        auto session = ExportSession::create(asset, ExportPreset::HighestQuality);
        session->setOutputURL(QDir(dir.path()).filePath("out.mp4"));
        session->setOutputFileType(ExportSession::FileType::Mpeg4);
        session->setVideoComposition(composition);
        EXPECT_EQ(testsupport::exportAndWait(session), ExportSession::Status::Failed) << c.name;
        EXPECT_TRUE(session->error().contains(c.reason))
            << c.name << ": " << session->error().toStdString();
        // A refused export leaves no file, hidden ones included, in the output directory.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name;
    }
}

TEST(ImplausibleFiles, OnlyTheEightTurnsAndFlipsOfADisplayMatrixAreHonoured)
{
    // Cosine and sine of an eighth of a turn, for the 45-degree matrix.
    const double s = std::sqrt(0.5);
    // A 160 x 120 clip stored with each matrix.
    struct Case {
        const char *name;
        // The matrix written into the clip file.
        AffineTransform stored;
        // The matrix the video track reports as its preferred transform.
        AffineTransform shown;
    } cases[] = {
        {"forty times larger", {40, 0, 0, 40, 0, 0}, AffineTransform::identity()},
        {"an eighth of a turn", {s, s, -s, s, 0, 0}, AffineTransform::identity()},
        {"a quarter turn twice as large", {0, 2, -2, 0, 240, 0}, AffineTransform::identity()},
        {"a quarter turn moved far off", {0, 1, -1, 0, 5000, -300}, {0, 1, -1, 0, 120, 0}},
        {"a half turn, slightly sheared", {-1, 0.1, 0.05, -1.02, 0, 0}, {-1, 0, 0, -1, 160, 120}},
        {"a mirror", {-1, 0, 0, 1, 0, 0}, {-1, 0, 0, 1, 160, 0}},
        {"a quarter turn the other way", {0, -1, 1, 0, 0, 160}, {0, -1, 1, 0, 0, 160}},
    };
    // Numbers the clip files so each case writes its own.
    int n = 0;
    for (const Case &c : cases) {
        const QString clip = testsupport::clipWithMatrix(QStringLiteral("matrix-%1.mp4").arg(n++),
            c.stored.a, c.stored.b, c.stored.c, c.stored.d, c.stored.tx, c.stored.ty);
        ASSERT_FALSE(clip.isEmpty()) << c.name;
        const auto videos = Asset::fromFile(clip)->tracksWithMediaType(MediaType::Video);
        ASSERT_EQ(videos.size(), 1u) << c.name;
        // Matrices that scale, or that turn by other than a multiple of a quarter, become the
        // identity. A near-exact turn or mirror takes that exact form, with a translation that
        // puts the 160 x 120 picture at the origin. For (0, 1, -1, 0), x' = tx - y, so tx becomes
        // 120 and x' spans 0 to 120, instead of keeping 5000.
        EXPECT_EQ(videos.front()->preferredTransform(), c.shown) << c.name;
    }
}

TEST(ImplausibleFiles, PicturesAreNeverMadeLargerThanTheProgramsLimit)
{
    struct Case {
        const char *name;
        QString clip;
        QSize size;
    } cases[] = {
        // The matrix asked for a 6400 x 4800 picture.
        {"forty times larger matrix",
            testsupport::clipWithMatrix("matrix-large.mp4", 40, 0, 0, 40, 0, 0), {160, 120}},
        {"a source 9000 pixels wide", testsupport::sizedClip(9000, 130), {8192, 118}},
    };
    // The large matrix is dropped, so that picture stays 160 x 120, while 9000 x 130 capped at
    // 8192 wide keeps its ratio: 130 x 8192 / 9000 = 118.3, so 118 rows.
    for (const Case &c : cases) {
        ImageGenerator generator(Asset::fromFile(c.clip));
        generator.setAppliesPreferredTrackTransform(true);
        QString error;
        const QImage image = generator.copyCGImageAtTime(MediaTime::zero(), nullptr, &error);
        ASSERT_FALSE(image.isNull()) << c.name << ": " << error.toStdString();
        EXPECT_EQ(image.size(), c.size) << c.name;
    }
}
