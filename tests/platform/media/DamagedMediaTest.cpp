// Media whose pictures or sound stop early or cannot be decoded fails whoever reads it, with a
// reason, rather than passing for a shorter, frozen, silent or black result.

#include "ExportAndWait.h"
#include "platform/media/ExportSession.h"
#include "platform/media/ImageGenerator.h"
#include "platform/media/Player.h"
#include "tests/DamagedClips.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;
using testsupport::DamagedTrack;

namespace {

// One export of a damaged source, with the outcome it must have.
struct ExportCase {
    const char *name;
    QString source;
    QString preset;
    double seconds; // exported from 0; 0 for all of it
    ExportSession::Status status;
    const char *reason; // part of the error; empty after success
};

} // namespace

TEST(DamagedMedia, ExportsFailWhereTheSourceStopsOrCannotBeDecoded)
{
    using Status = ExportSession::Status;
    // These are clips damaged in their pictures, in their sound, and in how their pictures decode.
    // An empty path means a fixture could not be made, and the test stops there.
    const QString video = testsupport::chunkPastEnd(DamagedTrack::Video);
    const QString audio = testsupport::chunkPastEnd(DamagedTrack::Audio);
    const QString undecodable = testsupport::brokenDecoderSetup();
    ASSERT_FALSE(video.isEmpty() || audio.isEmpty() || undecodable.isEmpty());
    // The first four cases export the whole clip and must fail. The last two stop at 1.5 s, before
    // the damage at 2 s, and must succeed.
    const ExportCase cases[] = {
        {"pictures stop at 2 s", video, ExportPreset::HighestQuality, 0, Status::Failed,
            "stops at 2"},
        {"sound stops at 2 s", audio, ExportPreset::HighestQuality, 0, Status::Failed, "stops at"},
        {"copied sound stops at 2 s", audio, ExportPreset::AppleM4A, 0, Status::Failed, "stops at"},
        {"no picture decodes", undecodable, ExportPreset::LowQuality, 0, Status::Failed, "decod"},
        // Damage after the exported range does not matter.
        {"pictures before the damage", video, ExportPreset::LowQuality, 1.5, Status::Completed, ""},
        {"copied sound before the damage", audio, ExportPreset::AppleM4A, 1.5, Status::Completed,
            ""},
    };
    for (const ExportCase &c : cases) {
        QTemporaryDir dir;
        // AppleM4A gets an .m4a name and file type; every other preset gets an MPEG-4 file.
        const bool m4a = c.preset == ExportPreset::AppleM4A;
        const QString out = QDir(dir.path()).filePath(m4a ? "out.m4a" : "out.mp4");
        auto session = ExportSession::create(Asset::fromFile(c.source), c.preset);
        session->setOutputURL(out);
        session->setOutputFileType(
            m4a ? ExportSession::FileType::AppleM4A : ExportSession::FileType::Mpeg4);
        // Only a positive length sets a range; zero leaves the range unset, which these cases use
        // to mean all of the clip.
        if (c.seconds > 0)
            session->setTimeRange({MediaTime::zero(), MediaTime::fromSeconds(c.seconds)});
        EXPECT_EQ(testsupport::exportAndWait(session), c.status) << c.name;
        // QString::contains of an empty string is true, so the success cases are checked only by
        // their status here.
        EXPECT_TRUE(session->error().contains(c.reason))
            << c.name << ": " << session->error().toStdString();
        // Hidden files count too, so a failed export may not leave even a hidden partial file, and
        // a completed one leaves only its output.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.size(), c.status == Status::Completed ? 1 : 0) << c.name;
    }
}

TEST(DamagedMedia, ImageGeneratorGivesAnErrorPastWhereThePicturesStop)
{
    // The video track of this clip stops at 2 s.
    ImageGenerator generator(Asset::fromFile(testsupport::chunkPastEnd(DamagedTrack::Video)));
    struct Case {
        double seconds;
        bool picture;
    } cases[] = {{0.5, true}, {1.9, true}, {3.0, false}, {1.0, true}};
    for (const Case &c : cases) {
        QString error;
        MediaTime actual = MediaTime::invalid();
        const QImage image
            = generator.copyCGImageAtTime(MediaTime::fromSeconds(c.seconds), &actual, &error);
        EXPECT_EQ(!image.isNull(), c.picture) << c.seconds;
        if (c.picture) {
            // The frame found may sit up to 0.05 s from the time asked for.
            EXPECT_NEAR(actual.seconds(), c.seconds, 0.05) << c.seconds;
        } else {
            EXPECT_TRUE(error.contains("stops at")) << c.seconds << " " << error.toStdString();
        }
    }
}

TEST(DamagedMedia, PlayerFailsTheItemWhereItsMediaStops)
{
    struct Case {
        const char *name;
        QString source;
        double from;
        bool play; // false: a paused seek, which shows one still
    } cases[] = {
        {"playing into the pictures' end", testsupport::chunkPastEnd(DamagedTrack::Video), 1.5,
            true},
        {"seeking past the pictures' end", testsupport::chunkPastEnd(DamagedTrack::Video), 3.0,
            false},
        {"playing into the sound's end", testsupport::chunkPastEnd(DamagedTrack::Audio), 1.5, true},
    };
    for (const Case &c : cases) {
        Player player;
        auto item = PlayerItem::create(Asset::fromFile(c.source));
        // The item is ready before the reports are connected and before the player gets it, so no
        // report from playing or seeking is missed.
        ASSERT_TRUE(testsupport::runEventsUntil([&] {
            return item->status() == PlayerItem::Status::ReadyToPlay;
        })) << c.name;
        bool failedReport = false;
        bool endReport = false;
        QObject::connect(
            item.get(), &PlayerItem::failedToPlayToEndTime, [&] { failedReport = true; });
        QObject::connect(item.get(), &PlayerItem::didPlayToEndTime, [&] { endReport = true; });
        player.replaceCurrentItem(item);
        // From 1.5 s, playing runs into the 2 s end of the damaged track, while the paused seek to
        // 3.0 s asks for a still past that end.
        player.seekToTime(MediaTime::fromSeconds(c.from));
        if (c.play)
            player.play();
        // Waits for either report, so a wrong end report fails at once instead of timing out.
        EXPECT_TRUE(testsupport::runEventsUntil(
            [&] { return failedReport || endReport; }, testsupport::kFrameWaitMs))
            << c.name;
        EXPECT_TRUE(failedReport) << c.name;
        EXPECT_FALSE(endReport) << c.name;
        EXPECT_EQ(item->status(), PlayerItem::Status::Failed) << c.name;
        EXPECT_TRUE(item->errorString().contains("stops at"))
            << c.name << ": " << item->errorString().toStdString();
        // A failed item also brings the player's rate to 0.
        EXPECT_EQ(player.rate(), 0.0f) << c.name;
    }
}
