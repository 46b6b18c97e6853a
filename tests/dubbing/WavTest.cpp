/*
 * Tests the low-level WAV helpers directly. wavWriteHeader must write a 44-byte header and leave
 * the stream positioned for samples. wavOpenInput must accept plain 16-bit PCM files, skipping
 * other chunks so the stream stands at the first sample, and must return a null stream for
 * everything else. Input files are built from a WavSpec through the shared fixtures, with a single
 * field bent for each refused case, and written into a temporary folder. Standard error is
 * captured because refusals are reported there.
 */
#include "dubbing/Wav.h"
#include "tests/WavFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace testsupport;

namespace {

class WavTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Gives the path in the file system's 8-bit encoding, since the functions under test take C
    // strings.
    QByteArray local(const QString &name) const { return QFile::encodeName(path(name)); }
    QTemporaryDir m_dir;
};

TEST_F(WavTest, HeaderIsTheCanonicalFortyFourBytes)
{
    // The returned stream must stand just after the header, ready for sample data, which the ftell
    // check confirms.
    std::FILE *file = wavWriteHeader(local("out.wav").constData(), 2, 44100, 10);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::ftell(file), 44);
    std::fclose(file);
    QFile written(path("out.wav"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray::fromHex("52494646"
                                                    "4c000000"
                                                    "57415645"
                                                    "666d7420"
                                                    "10000000"
                                                    "0100"
                                                    "0200"
                                                    "44ac0000"
                                                    "10b10200"
                                                    "0400"
                                                    "1000"
                                                    "64617461"
                                                    "28000000");
    // Compared as hex so that a mismatch prints readably.
    EXPECT_EQ(written.readAll().toHex(), expected.toHex());
}

TEST_F(WavTest, HeaderToAMissingFolderFailsWithTheSystemsReason)
{
    testing::internal::CaptureStderr();
    std::FILE *file = wavWriteHeader(local("no/such/folder.wav").constData(), 2, 44100, 10);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(file, nullptr);
    // Both the program's own message and the system's error text must appear.
    EXPECT_NE(log.find("Failed to open output file \""), std::string::npos) << log;
    EXPECT_NE(log.find("No such file or directory"), std::string::npos) << log;
}

TEST_F(WavTest, OpensAtTheFirstSampleAfterSkippedChunks)
{
    WavSpec spec;
    spec.channels = 1;
    spec.rate = 22050;
    spec.samples = {1234, -5, 7};
    // An odd-sized chunk is skipped by exactly its size: no pad byte follows it here.
    spec.chunksBeforeData = QByteArray("LIST\x03\x00\x00\x00xyz", 11)
        + QByteArray("fact\x04\x00\x00\x00\x00\x00\x00\x00", 12);
    ASSERT_TRUE(writeBytes(path("in.wav"), wavBytes(spec)));

    unsigned channels = 0, rate = 0, frames = 0;
    long offset = 0;
    // The last argument receives the byte offset of the first sample.
    std::FILE *file = wavOpenInput(local("in.wav").constData(), &channels, &rate, &frames, &offset);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(frames, 3u);
    // 36 header bytes up to the end of the format chunk, the two skipped chunks of 11 and 12
    // bytes, and the 8-byte data chunk header: 67 in all.
    EXPECT_EQ(offset, 36 + 11 + 12 + 8);
    EXPECT_EQ(std::ftell(file), offset);
    int16_t first = 0;
    ASSERT_EQ(std::fread(&first, 2, 1, file), 1u);
    EXPECT_EQ(first, 1234);
    std::fclose(file);
}

struct RefusedInput {
    const char *name;
    QByteArray bytes; // empty: the file does not exist
    const char *message; // expected on standard error; empty: nothing printed
};

void PrintTo(const RefusedInput &c, std::ostream *out)
{
    *out << c.name;
}

// Reuses WavTest's temporary folder helpers while taking a RefusedInput parameter.
class WavRefusedTest : public WavTest, public ::testing::WithParamInterface<RefusedInput> { };

// A valid file of four stereo frames; each refused case changes exactly one thing about it.
WavSpec plain()
{
    WavSpec spec;
    spec.samples = constantFrames(4, {100, -100});
    return spec;
}

// Applies `change` to a fresh plain() spec before serialising, so a single header field can carry
// a bad value.
template <typename Change> QByteArray bent(Change change)
{
    WavSpec spec = plain();
    change(spec);
    return wavBytes(spec);
}

const char kNotSimple[] = "is not a simple 16bit PCM Wave File.";

// The last two cases expect silence: a file without a data chunk, and one whose chunk size runs
// past the end of the file, are refused without a message.
const RefusedInput kRefused[] = {
    {"Missing", {}, "Failed to open input file \""},
    {"CutInsideTheHeader", wavBytes(plain()).left(30), "Failed to read header from input file"},
    {"NotRiff", wavBytes(plain()).replace(0, 4, "RIFX"), kNotSimple},
    {"NotWave", wavBytes(plain()).replace(8, 4, "AVI "), kNotSimple},
    {"NotPcm", bent([](WavSpec &s) { s.formatTag = 3; }), kNotSimple},
    {"EightBits", bent([](WavSpec &s) { s.bits = 8; }), kNotSimple},
    {"NoChannels", bent([](WavSpec &s) { s.channels = 0; }), kNotSimple},
    {"NineChannels", bent([](WavSpec &s) { s.channels = 9; }), kNotSimple},
    {"ManyChannels", bent([](WavSpec &s) { s.channels = 65535; }), kNotSimple},
    // The 18-byte format chunk of some writers: the fixed layout would misread what follows.
    {"EighteenByteFormat", bent([](WavSpec &s) { s.formatSize = 18; }), kNotSimple},
    {"NoDataChunk",
        wavBytes(plain()).left(36)
            + QByteArray("LIST\x02\x00\x00\x00"
                         "ab",
                10),
        ""},
    {"ChunkRunsPastTheEnd", wavBytes(plain()).left(36) + QByteArray("junk\xff\xff\x00\x00", 8), ""},
};

TEST_P(WavRefusedTest, IsNotOpened)
{
    const RefusedInput &input = GetParam();
    if (!input.bytes.isEmpty()) {
        ASSERT_TRUE(writeBytes(path("in.wav"), input.bytes));
    }
    unsigned channels = 0, rate = 0, frames = 0;
    testing::internal::CaptureStderr();
    // Called without the offset argument.
    std::FILE *file = wavOpenInput(local("in.wav").constData(), &channels, &rate, &frames);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(file, nullptr);
    // Closed if it was opened anyway, so a failing case does not leave the stream open.
    if (file)
        std::fclose(file);
    // An empty message means standard error must stay entirely empty, not merely lack some text.
    if (*input.message) {
        EXPECT_NE(log.find(input.message), std::string::npos) << log;
    } else {
        EXPECT_EQ(log, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Wav, WavRefusedTest, ::testing::ValuesIn(kRefused),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
