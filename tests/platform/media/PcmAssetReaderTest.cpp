/*
 * Tests reading a sound track as interleaved 16-bit little-endian samples through PcmAssetReader.
 * The reader covers a file at its own format, conversion to another rate and channel count, and a
 * composition track with a gap. Reading goes through startReading, then copyNextSampleBuffer until
 * it returns an empty buffer, and status ends as Completed, Failed or Cancelled. Failing decodes
 * must end as Failed with an error, not as silence.
 */
#include "platform/media/PcmAssetReader.h"
#include "platform/media/MutableComposition.h"
#include "tests/ClipFixtures.h"
#include "tests/DamagedClips.h"
#include "tests/SoundFixtures.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

using media::PcmAssetReader;

namespace {

// Gives null when the asset has no sound track.
std::shared_ptr<const media::AssetTrack> soundOf(const media::Asset &asset)
{
    const auto tracks = asset.tracksWithMediaType(media::MediaType::Audio);
    return tracks.empty() ? nullptr : tracks.front();
}

// Gathers everything one full read produced, plus whether every buffer held whole frames.
struct Read {
    std::vector<int16_t> samples; // interleaved
    bool wholeFrames = true;
    PcmAssetReader::Status status = PcmAssetReader::Status::Unknown;
};

// If start fails, no buffer is fetched and only the status is kept. Otherwise buffers are taken
// until an empty one. Each two bytes become one sample, so a trailing odd byte is dropped.
Read readAll(PcmAssetReader &reader)
{
    Read read;
    if (!reader.startReading()) {
        read.status = reader.status();
        return read;
    }
    for (QByteArray buffer = reader.copyNextSampleBuffer(); !buffer.isEmpty();
         buffer = reader.copyNextSampleBuffer()) {
        read.wholeFrames = read.wholeFrames && buffer.size() % reader.bytesPerFrame() == 0;
        for (qsizetype at = 0; at + 1 < buffer.size(); at += 2)
            read.samples.push_back(qFromLittleEndian<int16_t>(buffer.constData() + at));
    }
    read.status = reader.status();
    return read;
}

// The loudest sample of channel 0 between two times.
int peak(const Read &read, int rate, int channels, double from, double to)
{
    int loudest = 0;
    // Frames run from `from` × rate to `to` × rate. Channel 0 of a frame sits at frame × channels,
    // and the loop stops at the end of the samples.
    const size_t first = size_t(from * rate), last = size_t(to * rate);
    for (size_t frame = first; frame < last && frame * channels < read.samples.size(); ++frame)
        loudest = std::max(loudest, std::abs(int(read.samples[frame * channels])));
    return loudest;
}

} // namespace

TEST(PcmAssetReader, ReadsAFileAtItsOwnRateAndChannelCount)
{
    auto asset = media::Asset::fromFile(testsupport::mono48k());
    PcmAssetReader reader(soundOf(*asset));
    // With no rate or channel count asked for, the reader keeps the file's own.
    EXPECT_EQ(reader.sampleRate(), 48000);
    EXPECT_EQ(reader.channelCount(), 1);
    const Read read = readAll(reader);
    EXPECT_EQ(read.status, PcmAssetReader::Status::Completed);
    EXPECT_TRUE(read.wholeFrames);
    // 2 s of mono at 48000 Hz is 96000 samples.
    EXPECT_EQ(read.samples.size(), 96000u);
    // The tone is an eighth of full scale.
    EXPECT_NEAR(peak(read, 48000, 1, 0, 2), 4096, 40);
    // Once finished, the reader hands out only empty buffers.
    EXPECT_TRUE(reader.copyNextSampleBuffer().isEmpty());
}

TEST(PcmAssetReader, ConvertsToTheRateAndChannelsAskedFor)
{
    auto asset = media::Asset::fromFile(testsupport::mono48k());
    PcmAssetReader reader(soundOf(*asset), 44100, 2);
    const Read read = readAll(reader);
    EXPECT_EQ(read.status, PcmAssetReader::Status::Completed);
    // 2 s at 44100 Hz is 88200 frames, and two channels doubles the sample count.
    ASSERT_EQ(read.samples.size(), 2u * 88200u);
    for (size_t i = 0; i < read.samples.size(); i += 2)
        ASSERT_EQ(read.samples[i], read.samples[i + 1]) << "frame " << i / 2;
    // The window leaves out 0.1 s at each end.
    EXPECT_GT(peak(read, 44100, 2, 0.1, 1.9), 2000);
}

TEST(PcmAssetReader, ReadsACompositionInTimelineOrderWithSilenceInItsGaps)
{
    auto source = media::Asset::fromFile(testsupport::toneThenSilence());
    auto composition = media::MutableComposition::create();
    auto track = composition->addMutableTrack(media::MediaType::Audio);
    // Times are on the 44100 timescale, so each range falls on whole samples.
    const auto seconds = [](double s) { return core::MediaTime::fromSeconds(s, 44100); };
    // [0, 0.5) of the silent half, a gap, then [0.5, 1) of the tone at 1 s.
    ASSERT_TRUE(track->insertTimeRange({seconds(2), seconds(0.5)}, *soundOf(*source), seconds(0)));
    ASSERT_TRUE(
        track->insertTimeRange({seconds(0.5), seconds(0.5)}, *soundOf(*source), seconds(1)));
    PcmAssetReader reader(track);
    const Read read = readAll(reader);
    EXPECT_EQ(read.status, PcmAssetReader::Status::Completed);
    // The track ends at 1.5 s, which is 66150 samples with the gap included.
    EXPECT_EQ(read.samples.size(), size_t(1.5 * 44100));
    EXPECT_EQ(peak(read, 44100, 1, 0, 1), 0);
    // Half of full scale is 16384.
    EXPECT_NEAR(peak(read, 44100, 1, 1.0, 1.5), 16384, 200);
}

TEST(PcmAssetReader, SoundThatCannotBeDecodedFailsRatherThanReadingAsSilence)
{
    // Each file must fail after about soundBefore seconds of sound, with an error that contains
    // reason.
    struct Case {
        const char *name;
        QString path;
        double soundBefore; // seconds of sound handed out before the failure, about
        const char *reason;
    } cases[] = {
        {"frames that do not decode", testsupport::undecodableFrames(), 0, ""},
        {"a decoder that refuses the stream", testsupport::undecodableWav(), 0, ""},
        // Not filled in with silence up to its stated 8 s.
        {"sound that stops early", testsupport::songChunkPastEnd(), 5.9, "stops at 5.9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto asset = media::Asset::fromFile(c.path);
        auto track = soundOf(*asset);
        ASSERT_TRUE(track) << "the file should load as a sound track";
        PcmAssetReader reader(track);
        const Read read = readAll(reader);
        EXPECT_EQ(read.status, PcmAssetReader::Status::Failed);
        // The seconds handed out are samples ÷ channels ÷ rate.
        EXPECT_NEAR(double(read.samples.size()) / reader.channelCount() / reader.sampleRate(),
            c.soundBefore, 0.1);
        EXPECT_FALSE(reader.error().isEmpty());
        // An empty reason is contained in any error, so for those cases this only needs an error
        // to be present.
        EXPECT_TRUE(reader.error().contains(c.reason)) << reader.error().toStdString();
    }
}

TEST(PcmAssetReader, OnlyASoundTrackCanBeRead)
{
    auto asset = media::Asset::fromFile(testsupport::barsWithoutAudio());
    // The clip's only track is video, so reading it fails.
    PcmAssetReader video(asset->tracks().front());
    EXPECT_FALSE(video.startReading());
    EXPECT_EQ(video.status(), PcmAssetReader::Status::Failed);
    // A null track fails to start and then hands out nothing.
    PcmAssetReader none(nullptr);
    EXPECT_FALSE(none.startReading());
    EXPECT_TRUE(none.copyNextSampleBuffer().isEmpty());
}

TEST(PcmAssetReader, CancellingEndsTheRead)
{
    auto asset = media::Asset::fromFile(testsupport::mono48k());
    // Cancelling after one buffer sets Cancelled, and later calls return empty.
    PcmAssetReader reader(soundOf(*asset));
    ASSERT_TRUE(reader.startReading());
    EXPECT_FALSE(reader.copyNextSampleBuffer().isEmpty());
    reader.cancelReading();
    EXPECT_EQ(reader.status(), PcmAssetReader::Status::Cancelled);
    EXPECT_TRUE(reader.copyNextSampleBuffer().isEmpty());
}
