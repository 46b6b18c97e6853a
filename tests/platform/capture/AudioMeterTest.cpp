#include "platform/capture/AudioMeter.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A run of `frames` stereo frames alternating between +left/-left and +right/-right: a square
// wave whose root mean square equals its peak.
capture::AudioSample squareWave(int frames, float left, float right)
{
    capture::AudioSample sample{0, 44100, {}};
    for (int i = 0; i < frames; ++i) {
        const float sign = i % 2 ? -1.0f : 1.0f;
        sample.samples.push_back(sign * left);
        sample.samples.push_back(sign * right);
    }
    return sample;
}

} // namespace

TEST(AudioMeter, LevelsInDecibelsOfFullScale)
{
    struct Case {
        double level;
        float decibels;
    };
    const Case cases[] = {{1.0, 0.0f}, {0.5, -6.02f}, {0.1, -20.0f}, {0.0, -160.0f},
        {1e-12, -160.0f}, {-0.5, -160.0f}};
    for (const Case &c : cases)
        EXPECT_NEAR(capture::powerInDecibels(c.level), c.decibels, 0.01) << c.level;
}

TEST(AudioMeter, ReadsEachChannelOfTheSoundSinceTheLastUpdate)
{
    capture::AudioMeter meter;
    EXPECT_EQ(meter.averagePower(0), capture::AudioMeter::kSilence);
    meter.captureAudio(squareWave(1000, 0.5f, 0.0f));
    meter.update();
    EXPECT_NEAR(meter.averagePower(0), -6.02, 0.01);
    EXPECT_NEAR(meter.peakPower(0), -6.02, 0.01);
    EXPECT_EQ(meter.averagePower(1), capture::AudioMeter::kSilence);

    // A quiet run and a loud one: the average is their mean power, the peak the loud one's.
    meter.captureAudio(squareWave(1000, 0.1f, 0.1f));
    meter.captureAudio(squareWave(1000, 0.3f, 0.1f));
    meter.update();
    EXPECT_NEAR(
        meter.averagePower(0), capture::powerInDecibels(std::sqrt((0.01 + 0.09) / 2)), 0.01);
    EXPECT_NEAR(meter.peakPower(0), capture::powerInDecibels(0.3), 0.01);
    EXPECT_NEAR(meter.averagePower(1), -20.0, 0.01);

    // Nothing new: the readings stay.
    meter.update();
    EXPECT_NEAR(meter.peakPower(0), capture::powerInDecibels(0.3), 0.01);
    EXPECT_EQ(meter.peakPower(2), capture::AudioMeter::kSilence);
}
