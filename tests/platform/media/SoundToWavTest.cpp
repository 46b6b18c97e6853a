/*
 * Checks convertSoundToWav on several sources and on sources it must refuse. The parameterised
 * case converts each source and reads the WAV back. It then checks for canonical stereo PCM at
 * 44.1 kHz, the expected length, a frequency on each channel and a wide swing of samples. The
 * refused cases write an old file first and require that it survive byte for byte, with no other
 * file left in the folder.
 */
#include "platform/media/SoundToWav.h"
#include "tests/ClipFixtures.h"
#include "tests/CutClips.h"
#include "tests/WavFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace testsupport;

namespace {

// Rising zero crossings of one channel per second of sound: the frequency of a pure tone.
double toneFrequency(const WavContents &wav, unsigned channel)
{
    // Counts rising crossings only, so one full cycle of a tone counts once.
    int crossings = 0;
    for (unsigned i = 1; i < wav.frames(); ++i)
        if (wav.sample(i - 1, channel) < 0 && wav.sample(i, channel) >= 0)
            ++crossings;
    // Dividing by the frames gives seconds at the 44.1 kHz the test requires. For example, 1320
    // crossings in 132300 frames (3 s) gives 440 Hz.
    return crossings * 44100.0 / wav.frames();
}

// 1000 Hz on the left and 500 Hz on the right, 2 s at 48 kHz, FLAC.
QString twoTonesFlac()
{
    const QString path = QDir(fixtureDirectory()).filePath("two-tones.flac");
    // The FLAC is made once with ffmpeg and reused whenever it already exists in the fixture
    // directory. A failed run returns an empty path, which the test refuses.
    if (QFileInfo::exists(path)
        || runTool("ffmpeg",
            {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "sine=frequency=1000:sample_rate=48000:duration=2", "-f", "lavfi", "-i",
                "sine=frequency=500:sample_rate=48000:duration=2", "-filter_complex",
                "[0][1]join=inputs=2:channel_layout=stereo", "-c:a", "flac", path}))
        return path;
    return {};
}

struct ToneCase {
    const char *name;
    std::function<QString()> source;
    double leftHz, rightHz, seconds;
};

void PrintTo(const ToneCase &c, std::ostream *out)
{
    *out << c.name;
}

// Each tone is checked on both channels against its own frequency. The mono source must still come
// out as two channels, and the FLAC has a different tone on each side.
const ToneCase kTones[] = {
    {"StereoAac", toneOnly, 440, 440, 3},
    {"MonoAacAt22k", monoTone, 440, 440, 3},
    {"StereoFlacAt48k", twoTonesFlac, 1000, 500, 2},
    {"SoundOfAMovie", barsWithTone, 440, 440, 10},
};

class SoundToWavTest : public ::testing::TestWithParam<ToneCase> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(SoundToWavTest, KeepsTheTonesAndTheirLength)
{
    const ToneCase &tone = GetParam();
    const QString source = tone.source();
    ASSERT_FALSE(source.isEmpty());
    const QString out = m_dir.filePath("out.wav");
    QString error;
    ASSERT_TRUE(media::convertSoundToWav(source, out, &error)) << error.toStdString();

    const std::optional<WavContents> wav = readWav(out);
    ASSERT_TRUE(wav);
    EXPECT_TRUE(isCanonicalPcm(*wav));
    // Every source, whatever its channels and rate, must come out as stereo at 44.1 kHz.
    EXPECT_EQ(wav->channels, 2u);
    EXPECT_EQ(wav->rate, 44100u);
    // AAC adds a little priming and padding; a tenth of a second covers it.
    EXPECT_NEAR(wav->frames() / 44100.0, tone.seconds, 0.1);
    // The tolerance is one percent of the tone, so a 440 Hz tone may read from 435.6 Hz to 444.4
    // Hz.
    EXPECT_NEAR(toneFrequency(*wav, 0), tone.leftHz, tone.leftHz * 0.01);
    EXPECT_NEAR(toneFrequency(*wav, 1), tone.rightHz, tone.rightHz * 0.01);
    // A tone at full scale is not lost to clipping or a wrong sample format.
    const auto [low, high] = std::minmax_element(wav->samples.begin(), wav->samples.end());
    // The samples must reach past plus and minus 1000 on both sides.
    EXPECT_GT(*high, 1000);
    EXPECT_LT(*low, -1000);
}

INSTANTIATE_TEST_SUITE_P(SoundToWav, SoundToWavTest, ::testing::ValuesIn(kTones),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedSource {
    const char *name;
    std::function<QString()> source;
};

void PrintTo(const RefusedSource &c, std::ostream *out)
{
    *out << c.name;
}

// The refused sources are a file that is not media, a truncated file, a movie without sound and a
// path that does not exist.
const RefusedSource kRefused[] = {
    {"NotMedia", notMedia},
    {"Truncated", truncatedIndexAtEnd},
    {"NoSound", barsWithoutAudio},
    {"Missing", [] { return QDir(fixtureDirectory()).filePath("no-such-file.m4a"); }},
};

class SoundToWavRefusedTest : public ::testing::TestWithParam<RefusedSource> {
protected:
    QTemporaryDir m_dir;
};

TEST_P(SoundToWavRefusedTest, FailsAndKeepsTheOldFile)
{
    const QString out = m_dir.filePath("out.wav");
    // A file already in place, whose bytes must still be there after the refusal.
    ASSERT_TRUE(writeBytes(out, "the sound from before"));
    QString error;
    EXPECT_FALSE(media::convertSoundToWav(GetParam().source(), out, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the sound from before");
    // The folder must hold nothing but out.wav, so no half-written file is left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"out.wav"});
}

INSTANTIATE_TEST_SUITE_P(SoundToWav, SoundToWavRefusedTest, ::testing::ValuesIn(kRefused),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
