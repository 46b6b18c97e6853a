/*
 * Checks ImageGenerator, which takes still pictures from an asset's video in two ways.
 * copyCGImageAtTime returns one picture at a time, with optional out-parameters for the actual
 * frame time and an error. generateCGImagesAsynchronouslyForTimes takes a list of times and calls
 * a handler for each. Options apply the track's preferred display transform and cap the picture
 * size, keeping its aspect ratio. Cancellation still calls the handler for queued times, with a
 * Cancelled result.
 */
#include "platform/media/ImageGenerator.h"

#include "tests/ClipFixtures.h"

#include <future>
#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;

TEST(ImageGenerator, GivesTheFrameAtATimeInItsColours)
{
    ImageGenerator generator(Asset::fromFile(testsupport::solidColour("red")));
    MediaTime actual;
    QString error;
    const QImage image = generator.copyCGImageAtTime(MediaTime::fromSeconds(0.5), &actual, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), QSize(64, 48));
    const QColor c = image.pixelColor(32, 24);
    EXPECT_NEAR(c.red(), 255, 6);
    EXPECT_NEAR(c.green(), 0, 6);
    EXPECT_NEAR(c.blue(), 0, 6);
    // The picture is the frame showing at 0.5 s: its time is no later than asked and within one
    // 1/30 s frame of it.
    EXPECT_NEAR(actual.seconds(), 0.5, 1.0 / 30);
    EXPECT_LE(actual, MediaTime::fromSeconds(0.5));
}

TEST(ImageGenerator, TurnsAndLimitsThePicture)
{
    // The rotated clip's 160 x 120 picture turns into 120 x 160. A 60 x 60 cap on the turned
    // picture scales by 60/160, giving 45 x 60, and an 80 x 80 cap on the plain one scales by
    // 80/160, giving 80 x 60.
    struct Case {
        bool turn;
        core::Size maximum;
        QSize expected;
    } cases[] = {
        {false, {}, {160, 120}},
        {true, {}, {120, 160}},
        {true, {60, 60}, {45, 60}},
        {false, {80, 80}, {80, 60}},
    };
    for (const Case &c : cases) {
        ImageGenerator generator(Asset::fromFile(testsupport::barsRotated()));
        generator.setAppliesPreferredTrackTransform(c.turn);
        generator.setMaximumSize(c.maximum);
        const QImage image = generator.copyCGImageAtTime(MediaTime::fromSeconds(1));
        EXPECT_EQ(image.size(), c.expected);
    }
}

TEST(ImageGenerator, ATurnedPictureShowsItsLeftEdgeAtTheTop)
{
    // Colour bars start with grey on the left; turned clockwise, that column becomes the top row.
    ImageGenerator plain(Asset::fromFile(testsupport::barsWithTone()));
    ImageGenerator turned(Asset::fromFile(testsupport::barsRotated()));
    turned.setAppliesPreferredTrackTransform(true);
    const QImage a = plain.copyCGImageAtTime(MediaTime::fromSeconds(1));
    const QImage b = turned.copyCGImageAtTime(MediaTime::fromSeconds(1));
    ASSERT_FALSE(a.isNull() || b.isNull());
    const QColor left = a.pixelColor(5, 20);
    // A clockwise quarter turn of a picture 120 high sends (x, y) to (119 - y, x), so source point
    // (5, 20) lands at (width - 1 - 20, 5).
    const QColor top = b.pixelColor(b.width() - 1 - 20, 5);
    EXPECT_NEAR(left.red(), top.red(), 12);
    EXPECT_NEAR(left.green(), top.green(), 12);
    EXPECT_NEAR(left.blue(), top.blue(), 12);
    const QColor right = a.pixelColor(155, 20);
    // The right-hand bar must differ clearly from the top-row sample, so the match above cannot
    // come from a picture of one colour throughout.
    EXPECT_GT(std::abs(right.blue() - top.blue()) + std::abs(right.red() - top.red()), 60);
}

TEST(ImageGenerator, SaysWhyThereIsNoPicture)
{
    struct Case {
        QString file;
        MediaTime time;
    } cases[] = {
        {testsupport::toneOnly(), MediaTime::fromSeconds(1)},
        {testsupport::notMedia(), MediaTime::zero()},
        {testsupport::shortClip(), MediaTime::fromSeconds(3)},
        {testsupport::shortClip(), MediaTime::fromSeconds(-1)},
    };
    // A file with only sound, a file that is not media, and times of 3 s and -1 s on the short
    // clip each give a null image and a non-empty reason.
    for (const Case &c : cases) {
        ImageGenerator generator(Asset::fromFile(c.file));
        QString error;
        EXPECT_TRUE(generator.copyCGImageAtTime(c.time, nullptr, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ImageGenerator, MakesAListOfTimesInOrderAndCanBeCancelled)
{
    ImageGenerator generator(Asset::fromFile(testsupport::barsWithTone()));
    std::vector<double> seen;
    std::promise<void> done;
    generator.generateCGImagesAsynchronouslyForTimes(
        {MediaTime::fromSeconds(0), MediaTime::fromSeconds(4), MediaTime::fromSeconds(2)},
        [&](const MediaTime &requested, const QImage &image, const MediaTime &,
            ImageGenerator::Result result, const QString &) {
            EXPECT_EQ(result, ImageGenerator::Result::Succeeded);
            EXPECT_FALSE(image.isNull());
            seen.push_back(requested.seconds());
            if (seen.size() == 3)
                done.set_value();
        });
    done.get_future().wait();
    // Handlers arrive in the order the times were listed, not sorted by time.
    EXPECT_EQ(seen, (std::vector<double>{0, 4, 2}));

    std::promise<std::vector<ImageGenerator::Result>> cancelled;
    std::vector<ImageGenerator::Result> results;
    // Cancelling with nothing queued must not affect lists asked for after it.
    generator.cancelAllCGImageGeneration();
    generator.generateCGImagesAsynchronouslyForTimes(
        {MediaTime::fromSeconds(1)}, [&](auto &&...) {});
    std::promise<void> block;
    auto gate = block.get_future().share();
    // A job that waits keeps the next list queued until it has been cancelled.
    generator.generateCGImagesAsynchronouslyForTimes(
        {MediaTime::fromSeconds(1)}, [gate](auto &&...) { gate.wait(); });
    generator.generateCGImagesAsynchronouslyForTimes(
        {MediaTime::fromSeconds(1), MediaTime::fromSeconds(2)},
        [&](const MediaTime &, const QImage &, const MediaTime &, ImageGenerator::Result result,
            const QString &) {
            results.push_back(result);
            if (results.size() == 2)
                cancelled.set_value(results);
        });
    // Cancels while the gated job still runs, so both times of the last list, still queued, are
    // reported Cancelled once the gate opens.
    generator.cancelAllCGImageGeneration();
    block.set_value();
    const auto outcome = cancelled.get_future().get();
    EXPECT_EQ(outcome,
        (std::vector<ImageGenerator::Result>{
            ImageGenerator::Result::Cancelled, ImageGenerator::Result::Cancelled}));
}
