/*
 * Checks the trim screen's waveform drawing: how one sample maps to decibels, the columns drawn
 * from given levels, whole pictures rendered from sound files, the inputs that must give no
 * picture, and the memory a ten-minute file costs. Pictures come back through a callback, which
 * render() stores in Drawn along with a count of calls. lineLength and lineCentre measure each
 * column by its alpha, so the tests do not depend on an exact pixel layout.
 */
#include "screens/trim/WaveformImage.h"
#include "tests/ClipFixtures.h"
#include "tests/SoundFixtures.h"

#include <QFile>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// The length of the line drawn in column x: its coverage summed down the column.
double lineLength(const QImage &image, int x)
{
    // Partly covered pixels count by their share, so an antialiased line still sums to its length:
    // a line over 20 whole pixels gives 20.
    double length = 0;
    for (int y = 0; y < image.height(); ++y)
        length += qAlpha(image.pixel(x, y)) / 255.0;
    return length;
}

// Where the line of column x is centred.
double lineCentre(const QImage &image, int x)
{
    double weight = 0, sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const double a = qAlpha(image.pixel(x, y)) / 255.0;
        weight += a;
        // y + 0.5 is the pixel's middle, so a line filling a 40-pixel column has its centre at 20,
        // not 19.5.
        sum += a * (y + 0.5);
    }
    // An empty column returns -1, which no drawn line's centre can be.
    return weight > 0 ? sum / weight : -1;
}

// Holds the last picture and how many times the callback ran. The tests read calls as soon as
// render returns, so they rely on the callback having run by then; 0 means no picture.
struct Drawn {
    int calls = 0;
    QImage image;
};

Drawn render(const std::shared_ptr<const media::Asset> &asset, float width, float height)
{
    Drawn drawn;
    renderWaveformImage(
        asset,
        [&drawn](const QImage &image) {
            ++drawn.calls;
            drawn.image = image;
        },
        width, height);
    return drawn;
}

Drawn render(const QString &path, float width, float height)
{
    return render(media::Asset::fromFile(path), width, height);
}

// An asset whose duration has no timescale, over the tracks of a real file.
class NoTimescale : public media::Asset {
public:
    explicit NoTimescale(std::shared_ptr<media::Asset> source)
        : m_source(std::move(source))
    {
    }
    core::MediaTime duration() const override { return {132300, 0}; }
    std::vector<std::shared_ptr<media::AssetTrack>> tracks() const override
    {
        // Only the duration differs from the source; the tracks are the real file's, so a missing
        // picture comes from the duration alone.
        return m_source->tracks();
    }

private:
    std::shared_ptr<media::Asset> m_source;
};

// Returns the number after a /proc/self/status field, in kB, or -1 when the file cannot be read or
// the field is absent. For "VmRSS:\t  1234 kB" it skips the field and the one character after it,
// trims, and keeps the text before the first space, 1234.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

TEST(WaveformImage, LevelsAreDecibelsOfFullScaleBetweenMinus50And0)
{
    struct Case {
        int16_t sample;
        float level;
    } cases[] = {
        {0, -50},
        {32767, 0},
        {-32768, 0},
        {3277, -20},
        {-3277, -20},
        {328, -40},
        {100, -50},
    };
    // The cases fit 20·log10 of the sample's size over 32767, kept within -50 and 0: 3277 gives
    // -20, 328 about -40, and both 0 and 100 (about -50.3) give -50.
    for (const Case &c : cases)
        EXPECT_NEAR(waveformLevel(c.sample), c.level, 0.01) << c.sample;
}

TEST(WaveformImage, ColumnsAreLinesAsLongAsTheirLevelCentredInThePicture)
{
    const float values[] = {-50, -25, 0, -40};
    Drawn drawn;
    drawWaveformColumns(
        values, 4, [&](const QImage &image) { drawn.image = image, ++drawn.calls; }, 0, 40);
    ASSERT_EQ(drawn.calls, 1);
    ASSERT_EQ(drawn.image.size(), QSize(4, 40));
    // Each length is the level's share of the 50 dB range times the 40-pixel height, never under
    // 1: -25 gives 25/50·40 = 20, -40 gives 8, 0 gives the full 40, and -50 gives the 1-pixel
    // least.
    const double lengths[] = {1, 20, 40, 8};
    for (int x = 0; x < 4; ++x) {
        EXPECT_NEAR(lineLength(drawn.image, x), lengths[x], 0.05) << x;
        EXPECT_NEAR(lineCentre(drawn.image, x), 20, 0.05) << x;
        // At the middle row red equals alpha, which the test takes as a white line.
        EXPECT_EQ(qRed(drawn.image.pixel(x, 20)), qAlpha(drawn.image.pixel(x, 20)))
            << "white lines";
    }

    // Every column silent: the shortest lines, not a division by zero.
    const float silent[] = {-50, -50};
    drawWaveformColumns(
        silent, 2, [&](const QImage &image) { drawn.image = image, ++drawn.calls; }, -50, 40);
    // calls counts both drawings, since drawn is shared with the first.
    ASSERT_EQ(drawn.calls, 2);
    EXPECT_NEAR(lineLength(drawn.image, 0), 1, 0.05);
    EXPECT_NEAR(lineLength(drawn.image, 1), 1, 0.05);
}

TEST(WaveformImage, AToneThenSilenceDrawsLongLinesThenTheShortest)
{
    const Drawn drawn = render(testsupport::toneThenSilence(), 120, 60);
    ASSERT_EQ(drawn.calls, 1);
    ASSERT_EQ(drawn.image.size(), QSize(120, 60));
    for (int x = 0; x < 58; ++x)
        ASSERT_GT(lineLength(drawn.image, x), 54) << x;
    // Columns 58 to 61 are left unchecked; only the columns on either side of them must be long or
    // the shortest.
    for (int x = 62; x < 120; ++x)
        ASSERT_NEAR(lineLength(drawn.image, x), 1, 0.05) << x;
}

TEST(WaveformImage, ASoundIsReadAtItsOwnRate)
{
    // Two seconds at 48 kHz over 100 columns: 960 frames a column, 100 columns exactly. Read
    // at another rate the same columns would not add up to the width.
    const Drawn drawn = render(testsupport::mono48k(), 100, 30);
    ASSERT_EQ(drawn.calls, 1);
    EXPECT_EQ(drawn.image.size(), QSize(100, 30));
    for (int x = 0; x < 100; ++x)
        ASSERT_NEAR(lineLength(drawn.image, x), 30, 1) << x;
}

TEST(WaveformImage, CompleteSilenceDrawsTheShortestLines)
{
    const Drawn drawn = render(testsupport::silence(), 50, 20);
    ASSERT_EQ(drawn.calls, 1);
    ASSERT_EQ(drawn.image.width(), 50);
    for (int x = 0; x < 50; ++x)
        ASSERT_NEAR(lineLength(drawn.image, x), 1, 0.05) << x;
}

TEST(WaveformImage, WithoutReadableSoundThereIsNoPicture)
{
    struct Case {
        const char *name;
        std::shared_ptr<const media::Asset> asset;
        float width;
    } cases[] = {
        {"frames that do not decode", media::Asset::fromFile(testsupport::undecodableFrames()),
            100},
        {"a decoder that refuses the stream", media::Asset::fromFile(testsupport::undecodableWav()),
            100},
        {"a duration without a timescale",
            std::make_shared<NoTimescale>(media::Asset::fromFile(testsupport::mono48k())), 100},
        {"pictures first", media::Asset::fromFile(testsupport::barsWithTone()), 100},
        {"not media at all", media::Asset::fromFile(testsupport::notMedia()), 100},
        {"no asset", nullptr, 100},
        {"no width", media::Asset::fromFile(testsupport::mono48k()), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must end without the callback ever running, rather than with an empty or blank
        // picture.
        EXPECT_EQ(render(c.asset, c.width, 40).calls, 0);
    }
}

TEST(WaveformImage, TenMinutesOfSoundKeepTheMemoryFlat)
{
    auto tenMinutes = media::Asset::fromFile(testsupport::tenMinutesOfSound());
    // The asset must really last ten minutes, or the memory bound below proves nothing.
    ASSERT_NEAR(tenMinutes->duration().seconds(), 600, 1);
    // The decoders' one-time set-up is not what is measured.
    ASSERT_EQ(render(testsupport::toneOnly(), 100, 20).calls, 1);

    // Writing 5 to clear_refs resets the kernel's peak resident size, so VmHWM afterwards measures
    // only the render; the test fails rather than read a stale peak.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1)
        << "the peak memory cannot be reset";
    clear.close();
    const long before = statusKb("VmRSS:");
    const Drawn drawn = render(tenMinutes, 600, 88);
    const long peak = statusKb("VmHWM:");
    ASSERT_EQ(drawn.calls, 1);
    // The picture may be up to two columns wider than asked for.
    EXPECT_GE(drawn.image.width(), 600);
    EXPECT_LE(drawn.image.width(), 602);
    ASSERT_GT(before, 0);
    // The growth is recorded before the sanitizer skip, so it is reported in every build.
    RecordProperty("peak_growth_kb", std::to_string(peak - before));
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer holds freed memory back, so the process's memory "
                    "says nothing about what the waveform keeps";
#endif
    // The sound as 16-bit stereo samples would take 103 MB; one float a column takes 2 KB.
    EXPECT_LT(peak - before, 24 * 1024) << "peak " << peak << " kB, before " << before << " kB";
}
