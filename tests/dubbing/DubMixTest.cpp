#include "dubbing/DubViewController.h"
#include "dubbing/MixSetViewController.h"
#include "platform/media/SoundToWav.h"
#include "platform/ui/AlertView.h"
#include "tests/TestSupport.h"
#include "tests/dubbing/DubScreenUser.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int kBlock = 2048; // the mixer's block of frames

class DubMix : public ::testing::Test {
protected:
    DubMix()
    {
        DubScreenUser::useMicrophone(QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100"));
    }
    // Opens "Mix" over the sample's own sound and records a second of voice.
    void recordOverTheSample()
    {
        ASSERT_NO_FATAL_FAILURE(user.open(1));
        ASSERT_EQ(user.dub->ismix, 1);
        ASSERT_NE(user.dub->settingsItem(), nullptr);
        ASSERT_TRUE(QFile::exists(user.dub->apath));
        ASSERT_NO_FATAL_FAILURE(user.record(1.0));
    }

    MainScreenHost host;
    DubScreenUser user{host};
};

int16_t clamped(float value)
{
    return int16_t(std::clamp(value, -32768.0f, 32767.0f));
}

} // namespace

TEST_F(DubMix, DoneMixesTheVoiceAndTheMusicByTheChosenVolumes)
{
    ASSERT_NO_FATAL_FAILURE(recordOverTheSample());
    ASSERT_NO_FATAL_FAILURE(user.tapSettings());
    ASSERT_NO_FATAL_FAILURE(user.slideVolume(0, 0.5f));
    ASSERT_NO_FATAL_FAILURE(user.slideVolume(1, 2.0f));
    const float voiceGain = user.dub->s1volumn;
    const float musicGain = user.dub->s2volumn;
    EXPECT_NEAR(voiceGain, 0.5, 0.06);
    EXPECT_NEAR(musicGain, 2.0, 0.06);

    // What the mixer is given: the voice as a WAV, and the sample's sound.
    QTemporaryDir folder;
    const QString voicePath = folder.filePath("voice.wav");
    ASSERT_TRUE(
        media::convertSoundToWav(DubViewController::oaname(user.dub->aonum), voicePath, nullptr));
    unsigned channels = 0, rate = 0;
    const auto voice = wavSamples(voicePath, &channels, &rate);
    const auto music = wavSamples(user.dub->apath, &channels, &rate);
    ASSERT_FALSE(voice.empty());
    ASSERT_GT(music.size(), voice.size());

    ASSERT_NO_FATAL_FAILURE(user.tapDone());
    ASSERT_TRUE(user.closed());
    const auto mixed = wavSamples(DubViewController::oaname(2), &channels, &rate);
    ASSERT_EQ(channels, 2u);
    ASSERT_EQ(mixed.size(), music.size());
    // Over the whole blocks both inputs fill, every sample is the sum of the two, each scaled
    // and truncated, within a step of rounding.
    const size_t checked = voice.size() / (kBlock * 2) * (kBlock * 2);
    ASSERT_GT(checked, 0u);
    size_t off = 0;
    for (size_t i = 0; i < checked; ++i) {
        const float expected = std::trunc(voice[i] * voiceGain) + std::trunc(music[i] * musicGain);
        off += std::abs(mixed[i] - clamped(expected)) > 1 ? 1 : 0;
    }
    EXPECT_EQ(off, 0u) << "of " << checked << " samples";
    EXPECT_FALSE(QFile::exists(DubViewController::oaname(3)));
    EXPECT_FALSE(QFile::exists(DubViewController::oaname(4)));
}

TEST_F(DubMix, AMixThatCannotBeWrittenReportsNothingAndKeepsTheOldResult)
{
    ASSERT_NO_FATAL_FAILURE(recordOverTheSample());
    const auto before = host.screen->asset();
    // A folder where the mixer's output would go: the mix cannot be written.
    ASSERT_TRUE(QDir().mkpath(DubViewController::oaname(4)));
    QFile old(DubViewController::oaname(2));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier result");
    old.close();

    ASSERT_NO_FATAL_FAILURE(user.tapDone());
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.alert() != nullptr; }));
    EXPECT_EQ(user.alert()->title(), QStringLiteral("Dub"));
    EXPECT_EQ(host.screen->presentedViewController() != nullptr, true);
    EXPECT_EQ(host.screen->asset(), before);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an earlier result"));
    EXPECT_FALSE(QFile::exists(DubViewController::oaname(3)));
}
