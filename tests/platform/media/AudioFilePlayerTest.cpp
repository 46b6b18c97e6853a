/*
 * Tests AudioFilePlayer::create on local sound files. The player prepares without starting, plays
 * until it is stopped or the sound ends, and rewinds to 0 on stop. Any URL it cannot play, whether
 * not media, silent, missing or not a local file, gives null and fills the optional error string.
 */
#include "platform/media/AudioFilePlayer.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using media::AudioFilePlayer;

TEST(AudioFilePlayer, PlaysASoundFileFromItsStartUntilStopped)
{
    const std::unique_ptr<AudioFilePlayer> player
        = AudioFilePlayer::create(QUrl::fromLocalFile(testsupport::toneOnly()));
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->duration(), 3.0, 0.1);
    EXPECT_FALSE(player->isPlaying());
    player->prepareToPlay();
    EXPECT_FALSE(player->isPlaying()) << "prepared, not started";
    player->play();
    EXPECT_TRUE(player->isPlaying());
    // Playing is proven only by the position passing 0.2 s within runEventsUntil's wait.
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return player->currentTime() > 0.2; }));
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    // stop() rewinds the position to the start as well as halting playback.
    EXPECT_EQ(player->currentTime(), 0.0);
}

TEST(AudioFilePlayer, StopsByItselfAtTheEndOfTheSound)
{
    const std::unique_ptr<AudioFilePlayer> player
        = AudioFilePlayer::create(QUrl::fromLocalFile(testsupport::shortClip()));
    ASSERT_NE(player, nullptr);
    player->play();
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return !player->isPlaying(); }));
    // At the natural end the player stops with its position at the duration, not reset to 0 as it
    // is after stop().
    EXPECT_NEAR(player->currentTime(), player->duration(), 1e-9);
}

TEST(AudioFilePlayer, AFileWithoutSoundGivesNoPlayer)
{
    struct Case {
        const char *what;
        QUrl url;
    };
    // An http URL is refused in the same way as a missing file, even though the address is well
    // formed.
    const Case cases[] = {
        {"not media", QUrl::fromLocalFile(testsupport::notMedia())},
        {"pictures only", QUrl::fromLocalFile(testsupport::barsWithoutAudio())},
        {"no such file", QUrl::fromLocalFile("/nonexistent/song.mp4")},
        {"not a file", QUrl("http://127.0.0.1/song.mp4")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(AudioFilePlayer::create(c.url, &error), nullptr) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}
