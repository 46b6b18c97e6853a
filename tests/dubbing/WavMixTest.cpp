#include "dubbing/Wav.h"
#include "tests/WavFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/resource.h>

using namespace testsupport;

namespace {

// A plain WAV file of `frames` frames repeating `frame` (its length is the channel count).
QByteArray wav(unsigned frames, const std::vector<int16_t> &frame, uint32_t rate = 44100)
{
    WavSpec spec;
    spec.channels = static_cast<uint32_t>(frame.size());
    spec.rate = rate;
    spec.samples = constantFrames(frames, frame);
    return wavBytes(spec);
}

// A file that claims `claimed` frames and holds `held`.
QByteArray overlong(unsigned claimed, unsigned held, const std::vector<int16_t> &frame)
{
    WavSpec spec;
    spec.channels = static_cast<uint32_t>(frame.size());
    spec.samples = constantFrames(held, frame);
    spec.dataSize = static_cast<uint32_t>(claimed * frame.size() * 2);
    return wavBytes(spec);
}

QByteArray withFormat(unsigned channels, uint32_t formatSize)
{
    WavSpec spec;
    spec.channels = channels;
    spec.formatSize = formatSize;
    spec.samples = constantFrames(100, std::vector<int16_t>(channels ? channels : 1, 1000));
    return wavBytes(spec);
}

struct Sample {
    unsigned frame, channel;
    int16_t value;
};

struct MixCase {
    const char *name;
    QByteArray a, b; // empty: the file does not exist
    float gainA, gainB;
    int result;
    unsigned channels, frames; // of the output, when there is one
    std::vector<Sample> samples;
    const char *printed = ""; // expected on standard output
    const char *logged = ""; // expected on standard error
};

void PrintTo(const MixCase &c, std::ostream *out)
{
    *out << c.name;
}

const QByteArray kGarbage("this is no sound file at all, not even close to one");
const QByteArray kStereoB = wav(100, {1000, -2000});

const MixCase kCases[] = {
    {"AMissing", {}, kStereoB, 1.0f, 0.5f, 0, 2, 100, {{0, 0, 500}, {99, 1, -1000}}, "",
        "Failed to open input file"},
    {"AUnreadableBMono", kGarbage, wav(300, {-801}), 1.0f, 0.5f, 0, 2, 300,
        {{0, 0, -400}, {0, 1, -400}, {299, 1, -400}}, "", "not a simple 16bit PCM Wave File"},
    {"BMissing", wav(50, {1000, -1000}), {}, 1.5f, 1.0f, 0, 2, 50, {{0, 0, 1500}, {49, 1, -1500}}},
    {"BothMissing", {}, kGarbage, 1.0f, 1.0f, -1, 0, 0, {}},
    // B's two samples are averaged with truncation towards zero: (-301 + 100) / 2 = -100.
    {"MonoAStereoB", wav(10, {700}), wav(10, {-301, 100}), 1.0f, 1.0f, 0, 1, 10,
        {{0, 0, 600}, {9, 0, 600}}},
    {"StereoAMonoB", wav(10, {100, 200}), wav(10, {50}), 1.0f, 1.0f, 0, 2, 10,
        {{0, 0, 150}, {0, 1, 250}}},
    // The shorter input's second block holds only 952 frames: that whole block is silent.
    {"ShortA", wav(3000, {1000, 1000}), wav(5000, {10, 20}), 1.0f, 1.0f, 0, 2, 5000,
        {{0, 0, 1010}, {2047, 1, 1020}, {2048, 0, 10}, {2999, 1, 20}, {4096, 0, 10},
            {4999, 1, 20}}},
    {"ShortB", wav(5000, {1000, 1000}), wav(3000, {10, 20}), 1.0f, 1.0f, 0, 2, 5000,
        {{2047, 1, 1020}, {2048, 0, 1000}, {2999, 1, 1000}, {4999, 0, 1000}}},
    {"GainsClip", wav(10, {30000, -30000}), wav(10, {3000, -3000}), 5.0f, 5.0f, 0, 2, 10,
        {{0, 0, 32767}, {0, 1, -32768}}},
    // -3 x 0.2 and -1 x 0.6 are both -0.6 and each truncates to 0 (their sum would be -1).
    {"SmallProductsTruncate", wav(10, {-3, -3}), wav(10, {-1, -1}), 0.2f, 0.6f, 0, 2, 10,
        {{0, 0, 0}, {9, 1, 0}}},
    {"A48k", wav(10, {1, 1}, 48000), kStereoB, 1.0f, 1.0f, -1, 0, 0, {}, "must 44100"},
    {"B48k", wav(10, {1, 1}), wav(10, {1, 1}, 48000), 1.0f, 1.0f, -1, 0, 0, {}, "must 44100"},
    {"AEighteenByteFormat", withFormat(2, 18), kStereoB, 1.0f, 1.0f, 0, 2, 100,
        {{0, 0, 1000}, {0, 1, -2000}}, "", "not a simple 16bit PCM Wave File"},
    {"ANoChannels", withFormat(0, 16), kStereoB, 1.0f, 1.0f, 0, 2, 100, {{0, 1, -2000}}, "",
        "not a simple 16bit PCM Wave File"},
    {"AManyChannels", withFormat(65535, 16), kStereoB, 1.0f, 1.0f, 0, 2, 100, {{0, 1, -2000}}, "",
        "not a simple 16bit PCM Wave File"},
    {"ACutInsideItsHeader", kStereoB.left(20), kStereoB, 1.0f, 1.0f, 0, 2, 100, {{0, 0, 1000}}, "",
        "Failed to read header from input file"},
    // A claims 5000 frames and holds 3000: mixing stops at its short second block and the
    // header says what was written.
    {"ADataRunsPastTheEnd", overlong(5000, 3000, {7, 7}), {}, 1.0f, 1.0f, 0, 2, 2048,
        {{2047, 1, 7}}},
};

class WavMixTest : public ::testing::TestWithParam<MixCase> {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray local(const QString &name) const { return QFile::encodeName(path(name)); }
    QTemporaryDir m_dir;
};

TEST_P(WavMixTest, Mixes)
{
    const MixCase &mix = GetParam();
    if (!mix.a.isEmpty()) {
        ASSERT_TRUE(writeBytes(path("a.wav"), mix.a));
    }
    if (!mix.b.isEmpty()) {
        ASSERT_TRUE(writeBytes(path("b.wav"), mix.b));
    }

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = wavMixTwo(local("a.wav").constData(), local("b.wav").constData(),
        local("out.wav").constData(), mix.gainA, mix.gainB);
    const std::string logged = testing::internal::GetCapturedStderr();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(result, mix.result);
    EXPECT_NE(printed.find(mix.printed), std::string::npos) << printed;
    EXPECT_NE(logged.find(mix.logged), std::string::npos) << logged;
    const std::optional<WavContents> out = readWav(path("out.wav"));
    if (mix.result != 0) {
        EXPECT_FALSE(QFileInfo::exists(path("out.wav")));
        return;
    }
    ASSERT_TRUE(out);
    // The header always tells the truth about the samples that follow it.
    EXPECT_TRUE(isCanonicalPcm(*out));
    EXPECT_EQ(out->rate, 44100u);
    EXPECT_EQ(out->channels, mix.channels);
    EXPECT_EQ(out->frames(), mix.frames);
    for (const Sample &s : mix.samples)
        EXPECT_EQ(out->sample(s.frame, s.channel), s.value)
            << "frame " << s.frame << " channel " << s.channel;
}

INSTANTIATE_TEST_SUITE_P(Wav, WavMixTest, ::testing::ValuesIn(kCases),
    [](const auto &info) { return std::string(info.param.name); });

class WavMixOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeBytes(m_dir.filePath("a.wav"), wav(20000, {1, 2})));
        m_a = QFile::encodeName(m_dir.filePath("a.wav"));
        m_out = QFile::encodeName(m_dir.filePath("out.wav"));
    }
    QTemporaryDir m_dir;
    QByteArray m_a, m_out;
};

// A disk that fills up while the samples are written: the file size limit stands in for it
// (the write fails with EFBIG instead of ENOSPC, through the same paths).
TEST_F(WavMixOutputTest, FullDiskLeavesNoOutput)
{
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStdout();
    const int result = wavMixTwo(m_a.constData(), "", m_out.constData(), 1.0f, 1.0f);
    const std::string printed = testing::internal::GetCapturedStdout();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, -1);
    EXPECT_NE(printed.find("can not write!"), std::string::npos) << printed;
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("out.wav")));
}

// The output path leads to a device that refuses every write. It is reached through a link
// of the test's own, so the device itself can never be what gets removed.
TEST_F(WavMixOutputTest, WriteToAFullDeviceFailsAndKeepsTheDevice)
{
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const QString link = m_dir.filePath("full.wav");
    ASSERT_TRUE(QFile::link("/dev/full", link));
    testing::internal::CaptureStdout();
    const int result
        = wavMixTwo(m_a.constData(), "", QFile::encodeName(link).constData(), 1.0f, 1.0f);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, -1);
    EXPECT_NE(printed.find("can not write!"), std::string::npos) << printed;
    // Not a file the mixer made: it is left alone.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(WavMixOutputTest, OutputInAMissingFolderIsRefused)
{
    const QByteArray out = QFile::encodeName(m_dir.filePath("no/such/out.wav"));
    testing::internal::CaptureStderr();
    const int result = wavMixTwo(m_a.constData(), "", out.constData(), 1.0f, 1.0f);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, -1);
    EXPECT_NE(logged.find("Failed to open output file"), std::string::npos) << logged;
}

} // namespace
