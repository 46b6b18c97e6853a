/*
 * Calls the main screen's sound re-join routines directly on a MainScreenHost and checks what they
 * leave on screen and on disk. Effects decide whether the spare slider strip shows and what its
 * label reads, and every effect resets the slider. "org" and "echo" must leave no progress HUD up
 * and hand the clip to the screen's url. waitPlay must start playback once the source can play,
 * and export_ must write a file holding a single audio stream as long as the source.
 */
#include "editor/ProgressHUD.h"
#include "platform/ui/HudView.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/tools/MainScreenHost.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// No control of the main screen reaches the sound re-join routines; these tests call them as
// the screen's own code would.

TEST(SoundRejoin, AnEffectSetsUpTheSpareStripForItsKind)
{
    // Each case pairs an effect with whether the strip should show and, if so, its label.
    struct Case {
        const char *effect;
        bool stripShown;
        const char *label;
    } cases[] = {
        {"echo", false, ""},
        {"org", false, ""},
        {"robot", true, "Pitch:"},
        {"helium", true, "Pitch:"},
        {"tremolo", true, "Effect volume:"},
    };
    MainScreenHost host;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.effect);
        // Moved off zero before each effect, so the reset to 0 can be seen.
        host.screen->slider()->setValue(0.7f);
        host.screen->testEffect(QString::fromLatin1(c.effect));
        EXPECT_EQ(!host.screen->sliderStrip()->isHidden(), c.stripShown);
        if (c.stripShown) {
            EXPECT_EQ(host.screen->sliderLabel()->text(), QString::fromLatin1(c.label));
        }
        EXPECT_EQ(host.screen->slider()->value(), 0.0f);
    }
}

TEST(SoundRejoin, TheEmptyEffectsLeaveNoHudUpAndTheEffectSourceTakesTheFile)
{
    MainScreenHost host;
    const QString clip = testsupport::barsWithTone();
    for (const char *effect : {"org", "echo"}) {
        SCOPED_TRACE(effect);
        // Neither effect should leave a HUD showing, and each must set the screen's url to the
        // local clip.
        host.screen->loadAndApply_ef(clip, QString::fromLatin1(effect));
        EXPECT_FALSE(ProgressHUD::sharedHUD()->isShown());
        EXPECT_EQ(host.screen->url().toLocalFile(), clip);
    }
    host.screen->onDemux();
    EXPECT_FALSE(ProgressHUD::sharedHUD()->isShown());
}

TEST(SoundRejoin, WaitPlayLetsTheNewSourceLoopOnceItCanPlay)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(testsupport::clockClip(4)));
    host.screen->waitPlay();
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return host.screen->vview()->isPlaying(); }));
}

TEST(SoundRejoin, ExportWritesTheSourcesSoundAlone)
{
    MainScreenHost host;
    ASSERT_TRUE(host.load(testsupport::barsWithTone()));
    QTemporaryDir folder;
    const QString sound = folder.filePath("sound.m4a");
    // The export finishes asynchronously, so the file is polled for up to 30 s.
    host.screen->export_(sound);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return QFile::exists(sound); }, 30000));
    const QJsonObject info = testsupport::probe(sound);
    const QJsonArray streams = info.value("streams").toArray();
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams.first().toObject().value("codec_type").toString(), "audio");
    // The expected 10 s is the length of the barsWithTone clip as this test takes it.
    EXPECT_NEAR(info.value("format").toObject().value("duration").toString().toDouble(), 10, 0.2);
}
