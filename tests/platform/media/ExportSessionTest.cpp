/*
 * Exercises ExportSession end to end on test clips. Each test creates a session from an Asset and
 * a preset name, then sets the output path and file type. It may also set a composition, a time
 * range, an audio mix or network optimisation before running the session through exportAndWait.
 * The written file is then checked with ffprobe through testsupport::probe. The fixture gives
 * every test its own temporary folder, so the leftover checks count only that test's files.
 */
#include "platform/media/ExportSession.h"

#include "ExportAndWait.h"
#include "TestCompositors.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/MutableComposition.h"
#include "tests/ClipFixtures.h"
#include "tests/CutClips.h"
#include "tests/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <optional>

using namespace media;
using core::MediaTime;
using Status = ExportSession::Status;

namespace {

// The facts of an exported file that the tests compare, filled by probe() from ffprobe's JSON; a
// zero or an empty string means the file had no such stream or field.
struct Probe {
    int width = 0, height = 0;
    double frameRate = 0, duration = 0;
    QString videoCodec, audioCodec, pixelFormat;
    int audioChannels = 0;
};

// A file the probe cannot read gives all zeros and empty strings.
Probe probe(const QString &path)
{
    Probe p;
    const QJsonObject info = testsupport::probe(path);
    // ffprobe gives the duration as a string, so it is read as text and then converted.
    p.duration = info["format"].toObject()["duration"].toString().toDouble();
    for (const auto &value : info["streams"].toArray()) {
        const QJsonObject s = value.toObject();
        // When a file has several streams of one kind, each stream overwrites the facts of the one
        // before it.
        if (s["codec_type"] == "video") {
            p.width = s["width"].toInt();
            p.height = s["height"].toInt();
            p.videoCodec = s["codec_name"].toString();
            p.pixelFormat = s["pix_fmt"].toString();
            // The rate comes as a fraction such as 30/1, or 30000/1001 for 29.97. A zero
            // denominator, as in 0/0, leaves the rate at 0.
            const QStringList rate = s["avg_frame_rate"].toString().split('/');
            if (rate.size() == 2 && rate[1].toDouble() > 0)
                p.frameRate = rate[0].toDouble() / rate[1].toDouble();
        } else if (s["codec_type"] == "audio") {
            p.audioCodec = s["codec_name"].toString();
            p.audioChannels = s["channels"].toInt();
        }
    }
    return p;
}

// A composition that takes its properties from the asset but renders at `size`, every 1/30 s,
// through CopyCompositor.
std::shared_ptr<MutableVideoComposition> copyComposition(const Asset &asset, core::Size size)
{
    auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(asset);
    composition->renderSize = size;
    composition->frameDuration = {1, 30};
    composition->setCustomVideoCompositorClass<CopyCompositor>();
    return composition;
}

class ExportSessionTest : public ::testing::Test {
protected:
    // A path inside this test's temporary folder.
    QString output(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // Names in the folder other than `name`: leftovers of an export.
    QStringList others(const QString &name) const
    {
        QStringList entries = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        entries.removeAll(name);
        return entries;
    }
    // Exports `range` of `asset` (all of it by default) through `preset`, scaled to `render`,
    // into an MPEG-4 file `name`; the export's status.
    Status exportScaled(const std::shared_ptr<Asset> &asset, const QString &preset,
        core::Size render, const QString &name, std::optional<core::TimeRange> range = {})
    {
        auto session = ExportSession::create(asset, preset);
        session->setOutputURL(output(name));
        session->setOutputFileType(ExportSession::FileType::Mpeg4);
        auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(*asset);
        composition->renderSize = render;
        session->setVideoComposition(composition);
        if (range)
            session->setTimeRange(*range);
        // The status is both expected here, so the session's error is printed on failure, and
        // returned, so the caller can stop with ASSERT.
        const Status status = testsupport::exportAndWait(session);
        EXPECT_EQ(status, Status::Completed) << session->error().toStdString();
        return status;
    }
    // Removed with its files when the test ends, so no test sees another test's output.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ExportSessionTest, ExportsThroughACompositorIntoAFastStartMpeg4)
{
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    // A 4 s range of the 10 s bars clip, composed at 160 x 120 and optimised for network use.
    auto session = ExportSession::create(asset, ExportPreset::HighestQuality);
    ASSERT_TRUE(session);
    session->setOutputURL(output("out.mp4"));
    session->setOutputFileType(ExportSession::FileType::Mpeg4);
    session->setShouldOptimizeForNetworkUse(true);
    session->setVideoComposition(copyComposition(*asset, {160, 120}));
    session->setTimeRange({MediaTime::zero(), MediaTime::fromSeconds(4)});
    ASSERT_EQ(testsupport::exportAndWait(session), Status::Completed)
        << session->error().toStdString();
    // Progress reaches exactly 1 once the export completes.
    EXPECT_FLOAT_EQ(session->progress(), 1.0f);

    const Probe p = probe(output("out.mp4"));
    EXPECT_EQ(p.width, 160);
    EXPECT_EQ(p.height, 120);
    EXPECT_NEAR(p.frameRate, 30, 0.01);
    EXPECT_NEAR(p.duration, 4, 0.1);
    EXPECT_EQ(p.videoCodec, "h264");
    EXPECT_EQ(p.pixelFormat, "yuv420p");
    EXPECT_EQ(p.audioCodec, "aac");
    EXPECT_EQ(p.audioChannels, 2);
    // Fast start means the index (moov) comes before the media data (mdat) that it describes.
    const auto [moov, mdat] = testsupport::moovAndMdatOffsets(output("out.mp4"));
    EXPECT_GE(moov, 0);
    EXPECT_LT(moov, mdat);
    // No temporary or partial file is left beside the output.
    EXPECT_TRUE(others("out.mp4").isEmpty());
}

TEST_F(ExportSessionTest, WithoutNetworkOptimisationTheIndexFollowsTheData)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    auto session = ExportSession::create(asset, ExportPreset::LowQuality);
    session->setOutputURL(output("plain.mov"));
    session->setOutputFileType(ExportSession::FileType::QuickTimeMovie);
    ASSERT_EQ(testsupport::exportAndWait(session), Status::Completed)
        << session->error().toStdString();
    const auto [moov, mdat] = testsupport::moovAndMdatOffsets(output("plain.mov"));
    // Without the option, the index is written after the data.
    EXPECT_GT(moov, mdat);
    EXPECT_NEAR(probe(output("plain.mov")).duration, 0.5, 0.1);
}

TEST_F(ExportSessionTest, PresetsDecideThePictureSize)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    // Each case scales the short clip to `render` and gives the size the file must have. In these
    // cases HighestQuality keeps the render size apart from evening it out, while the other
    // presets shrink it and keep its shape. 1280 x 720 times 0.75 gives 960 x 540, 720 x 1280
    // times 0.375 gives 270 x 480, and 320 x 240 is left as it is.
    struct Case {
        QString preset;
        core::Size render;
        int width, height;
    } cases[] = {
        {ExportPreset::HighestQuality, {101, 99}, 102, 100}, // odd sizes are padded to even
        {ExportPreset::HighestQuality, {1, 1}, 2, 2}, // and tiny ones raised to 2 x 2
        {ExportPreset::MediumQuality, {1280, 720}, 960, 540},
        {ExportPreset::LowQuality, {720, 1280}, 270, 480},
        {ExportPreset::LowQuality, {320, 240}, 320, 240},
    };
    int n = 0;
    for (const Case &c : cases) {
        // A new file name for each case, since an export refuses to overwrite an existing file.
        const QString name = QStringLiteral("size%1.mp4").arg(n++);
        ASSERT_EQ(exportScaled(asset, c.preset, c.render, name), Status::Completed);
        const Probe p = probe(output(name));
        EXPECT_EQ(p.width, c.width) << name.toStdString();
        EXPECT_EQ(p.height, c.height) << name.toStdString();
    }
}

// The encoder threads an export started, as the encoder notes them in the movie; -1 when the
// movie carries no such note.
int encoderThreads(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The whole file is read as Latin-1 so that every byte maps to one character and the note can
    // be found among the binary data.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral(" threads=(\\d+) "))
                                              .match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

TEST_F(ExportSessionTest, TheEncoderThreadsSettingLimitsEveryPictureSize)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    const core::Size small{160, 120};
    const core::Size large{1920, 1090}; // past full HD: five threads at most
    struct Case {
        const char *setting;
        core::Size render;
        int threads;
    } cases[] = {
        {"1", small, 1},
        {"3", small, 3},
        {"2", large, 2},
        {"8", large, 5},
        {"0", large, 5},
        {"many", large, 5},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " at " + std::to_string(c.render.width));
        ScopedEnvironment setting("REELHUE_ENCODER_THREADS", QString::fromLatin1(c.setting));
        const QString name = QStringLiteral("threads%1.mp4").arg(n++);
        // A 0.1 s range keeps each export short.
        ASSERT_EQ(exportScaled(asset, ExportPreset::HighestQuality, c.render, name,
                      core::TimeRange{MediaTime::zero(), MediaTime::fromSeconds(0.1)}),
            Status::Completed);
        EXPECT_EQ(encoderThreads(output(name)), c.threads);
    }
}

TEST_F(ExportSessionTest, M4APresetWritesTheSoundOnly)
{
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    auto session = ExportSession::create(asset, ExportPreset::AppleM4A);
    // The M4A preset offers the AppleM4A file type only.
    EXPECT_EQ(session->supportedFileTypes(),
        std::vector<ExportSession::FileType>{ExportSession::FileType::AppleM4A});
    session->setOutputURL(output("sound.m4a"));
    session->setOutputFileType(ExportSession::FileType::AppleM4A);
    // A time range is a start and a length: from 2 s for 3 s, so the file runs 3 s.
    session->setTimeRange({MediaTime::fromSeconds(2), MediaTime::fromSeconds(3)});
    ASSERT_EQ(testsupport::exportAndWait(session), Status::Completed)
        << session->error().toStdString();
    const Probe p = probe(output("sound.m4a"));
    EXPECT_EQ(p.videoCodec, "");
    EXPECT_EQ(p.audioCodec, "aac");
    EXPECT_NEAR(p.duration, 3, 0.1);
}

TEST_F(ExportSessionTest, M4ACopiesAacSoundUnlessAMixChangesIt)
{
    // A mono source stays mono only when its packets are copied; encoding makes stereo.
    auto asset = Asset::fromFile(testsupport::monoTone());
    // A mix that sets the one audio track's volume to 0 from the start, so its result must be
    // silent.
    auto silence = std::make_shared<AudioMix>();
    auto parameters = std::make_shared<AudioMixInputParameters>(
        asset->tracksWithMediaType(MediaType::Audio).front()->trackID());
    parameters->setVolume(0, MediaTime::zero());
    silence->inputParameters.push_back(parameters);
    struct Case {
        const char *name;
        std::shared_ptr<AudioMix> mix;
        int channels;
        bool silent;
    } cases[] = {{"copied", nullptr, 1, false}, {"mixed", silence, 2, true}};
    for (const Case &c : cases) {
        const QString name = QStringLiteral("%1.m4a").arg(c.name);
        auto session = ExportSession::create(asset, ExportPreset::AppleM4A);
        session->setOutputURL(output(name));
        session->setOutputFileType(ExportSession::FileType::AppleM4A);
        session->setShouldOptimizeForNetworkUse(true);
        // From 1 s for 1.5 s, so each file runs 1.5 s.
        session->setTimeRange({MediaTime::fromSeconds(1), MediaTime::fromSeconds(1.5)});
        session->setAudioMix(c.mix);
        ASSERT_EQ(testsupport::exportAndWait(session), Status::Completed)
            << session->error().toStdString();
        const Probe p = probe(output(name));
        EXPECT_EQ(p.audioCodec, "aac") << c.name;
        EXPECT_EQ(p.audioChannels, c.channels) << c.name;
        EXPECT_NEAR(p.duration, 1.5, 0.1) << c.name;
        const double loudest = testsupport::maxVolume(output(name));
        // A maximum volume below -80 counts as silence; the copied tone must be louder than that.
        EXPECT_EQ(loudest < -80, c.silent) << c.name << " " << loudest;
        const auto [moov, mdat] = testsupport::moovAndMdatOffsets(output(name));
        // Fast start must hold for copied packets as well as for re-encoded ones.
        EXPECT_LT(moov, mdat) << c.name;
    }
}

TEST_F(ExportSessionTest, CancelLeavesNoFinishedLookingFile)
{
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    auto session = ExportSession::create(asset, ExportPreset::HighestQuality);
    session->setOutputURL(output("cancelled.mp4"));
    session->setOutputFileType(ExportSession::FileType::Mpeg4);
    auto composition = copyComposition(*asset, {160, 120});
    composition->setCustomVideoCompositorClass<HoldingCompositor>();
    session->setVideoComposition(composition);
    // `held` is static and shared by all exports, so it is reset before this one starts.
    HoldingCompositor::held = 0;
    std::promise<void> done;
    session->exportAsynchronously([&] { done.set_value(); });
    // Waits up to 5 s until the compositor holds a frame, so the export is mid-way when it is
    // cancelled.
    for (int i = 0; i < 500 && HoldingCompositor::held == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(session->status(), Status::Exporting);
    session->cancelExport();
    // The completion still runs after a cancel, and waiting for it comes before the status and the
    // folder are checked.
    done.get_future().wait();
    EXPECT_EQ(session->status(), Status::Cancelled);
    EXPECT_FALSE(QFile::exists(output("cancelled.mp4")));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExportSessionTest, QuittingCancelsRunningExportsAndWaitsForTheirThreads)
{
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    auto session = ExportSession::create(asset, ExportPreset::HighestQuality);
    session->setOutputURL(output("quit.mp4"));
    session->setOutputFileType(ExportSession::FileType::Mpeg4);
    auto composition = copyComposition(*asset, {160, 120});
    composition->setCustomVideoCompositorClass<HoldingCompositor>();
    session->setVideoComposition(composition);
    HoldingCompositor::held = 0;
    std::atomic<bool> completed{false};
    session->exportAsynchronously([&] { completed = true; });
    for (int i = 0; i < 500 && HoldingCompositor::held == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(session->status(), Status::Exporting);
    // Called on the class rather than on this session. It returns only after the completion has
    // run, which the next line checks without waiting.
    ExportSession::cancelAllAndWait();
    // Its thread has ended: the completion ran and the session is done.
    EXPECT_TRUE(completed);
    EXPECT_EQ(session->status(), Status::Cancelled);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExportSessionTest, FailuresSayWhyAndLeaveNoFile)
{
    // Each case must fail with its reason in the error and leave the folder with no files. The
    // not-media case expects the error to name the source file, and the compositor case also sets
    // a 2 s range.
    struct Case {
        const char *name;
        QString source;
        QString preset;
        bool failingCompositor;
        const char *reason;
        // Into a folder that is not there: the encoder cannot open its file after the first
        // frames were already being decoded and composed.
        bool intoMissingFolder = false;
    } cases[] = {
        {"truncated", testsupport::truncatedIndexAtFront(), ExportPreset::HighestQuality, false,
            "truncated"},
        {"not media", testsupport::notMedia(), ExportPreset::HighestQuality, false, "notes.mp4"},
        {"no sound for M4A", testsupport::barsWithoutAudio(), ExportPreset::AppleM4A, false,
            "no audio"},
        {"compositor error", testsupport::barsWithoutAudio(), ExportPreset::HighestQuality, true,
            "could not be made"},
        {"missing folder", testsupport::shortClip(), ExportPreset::HighestQuality, false,
            "cannot write", true},
    };
    for (const Case &c : cases) {
        auto asset = Asset::fromFile(c.source);
        auto session = ExportSession::create(asset, c.preset);
        const bool m4a = c.preset == ExportPreset::AppleM4A;
        const QString file = m4a ? "failed.m4a" : "failed.mp4";
        // missing/ is never created, so the encoder cannot open its output file.
        session->setOutputURL(output(c.intoMissingFolder ? "missing/" + file : file));
        session->setOutputFileType(
            m4a ? ExportSession::FileType::AppleM4A : ExportSession::FileType::Mpeg4);
        if (c.failingCompositor) {
            auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(*asset);
            composition->setCustomVideoCompositorClass<FailingCompositor>();
            session->setVideoComposition(composition);
            session->setTimeRange({MediaTime::zero(), MediaTime::fromSeconds(2)});
        }
        EXPECT_EQ(testsupport::exportAndWait(session), Status::Failed) << c.name;
        EXPECT_TRUE(session->error().contains(c.reason))
            << c.name << ": " << session->error().toStdString();
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name;
    }
}

TEST_F(ExportSessionTest, RefusesToOverwriteOrToWriteAnotherFileType)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    // A file already sits at the output path, with content that the export must leave untouched.
    QFile existing(output("taken.mp4"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    auto session = ExportSession::create(asset, ExportPreset::HighestQuality);
    session->setOutputURL(output("taken.mp4"));
    session->setOutputFileType(ExportSession::FileType::Mpeg4);
    // The export fails rather than overwrite the existing file.
    EXPECT_EQ(testsupport::exportAndWait(session), Status::Failed);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");

    auto m4a = ExportSession::create(asset, ExportPreset::HighestQuality);
    m4a->setOutputURL(output("sound.m4a"));
    m4a->setOutputFileType(ExportSession::FileType::AppleM4A);
    // HighestQuality cannot write an M4A file.
    EXPECT_EQ(testsupport::exportAndWait(m4a), Status::Failed);
    // An unknown preset name gives no session.
    EXPECT_FALSE(ExportSession::create(asset, "NoSuchPreset"));
}

TEST_F(ExportSessionTest, AClipWithoutCompositionKeepsItsTurnAndSound)
{
    // The rotated bars clip, exported with no composition.
    auto asset = Asset::fromFile(testsupport::barsRotated());
    auto session = ExportSession::create(asset, ExportPreset::HighestQuality);
    session->setOutputURL(output("copy.mp4"));
    session->setOutputFileType(ExportSession::FileType::Mpeg4);
    session->setTimeRange({MediaTime::zero(), MediaTime::fromSeconds(1)});
    ASSERT_EQ(testsupport::exportAndWait(session), Status::Completed)
        << session->error().toStdString();
    auto copy = Asset::fromFile(output("copy.mp4"));
    // The copy keeps the source's display transform instead of turning the pictures themselves.
    EXPECT_EQ(copy->tracksWithMediaType(MediaType::Video).front()->preferredTransform(),
        (core::AffineTransform{0, 1, -1, 0, 120, 0}));
    EXPECT_EQ(copy->tracksWithMediaType(MediaType::Audio).size(), 1u);
    EXPECT_NEAR(copy->duration().seconds(), 1, 0.1);
}

// A movie has exactly the frames of its pictures however long its sound runs on: the sound is
// cut at the last picture, and no black frame stands in for the pictures that are not there.
TEST_F(ExportSessionTest, SoundThatOutlastsThePicturesIsCutAtTheirEnd)
{
    auto tone = Asset::fromFile(testsupport::toneOnly()); // 3 s
    auto clock = Asset::fromFile(testsupport::clockClip(2));
    auto dubbed = MutableComposition::create();
    // The whole 3 s of tone and 2 s of the clock's pictures, both placed from 0, so the sound runs
    // 1 s past the pictures.
    dubbed->addMutableTrack(MediaType::Audio)
        ->insertTimeRange({MediaTime::zero(), tone->duration()},
            *tone->tracksWithMediaType(MediaType::Audio).front(), MediaTime::zero());
    dubbed->addMutableTrack(MediaType::Video)
        ->insertTimeRange({MediaTime::zero(), MediaTime::fromSeconds(2)},
            *clock->tracksWithMediaType(MediaType::Video).front(), MediaTime::zero());
    struct Case {
        const char *name;
        std::shared_ptr<const Asset> asset;
        int frames;
    } cases[] = {
        {"a file whose sound runs 0.1 s on",
            Asset::fromFile(testsupport::clockClipWithSoundTail(4)), 117},
        {"2 s of pictures over 3 s of sound", dubbed, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = output(QStringLiteral("frames-%1.mp4").arg(c.frames));
        auto session = ExportSession::create(c.asset, ExportPreset::HighestQuality);
        session->setOutputURL(file);
        session->setOutputFileType(ExportSession::FileType::Mpeg4);
        ASSERT_EQ(testsupport::exportAndWait(session), Status::Completed)
            << session->error().toStdString();
        const QJsonArray streams = testsupport::probe(file)["streams"].toArray();
        // The output must hold exactly one video stream and one audio stream.
        ASSERT_EQ(streams.size(), 2);
        // frames counts the video frames, and the sound's length is checked against frames / 30,
        // so 60 frames give 2 s.
        int frames = 0;
        for (const auto &value : streams) {
            const QJsonObject stream = value.toObject();
            if (stream["codec_type"] == "video")
                frames = stream["nb_frames"].toString().toInt();
            else // within the last block of AAC samples
                EXPECT_NEAR(stream["duration"].toString().toDouble(), c.frames / 30.0, 0.024);
        }
        EXPECT_EQ(frames, c.frames);
        // The file's last frame shows the pictures' last.
        const double last = (frames - 1) / 30.0;
        // clockTime reads the time that the clock picture shows, which must match that frame's own
        // time within 0.1 s.
        EXPECT_NEAR(testsupport::clockTime(testsupport::frameAt(file, {160, 120}, last)),
            (c.frames - 1) / 30.0, 0.1)
            << "the last frame shows the last picture";
    }
}
