/*
 * Implements the shared test helpers for taking a sound on a dubbing screen. Two clip fixtures are
 * made with ffmpeg whose tone starts after 5 s of silence. Three helpers choose a sound through
 * the screen's film, music and track buttons. A poll waits for the trim screen, and a temporary
 * resources folder holds one built-in track. The source helpers use ASSERTs, so a failing step
 * ends only the helper, and callers wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/dubbing/SoundSourceUser.h"

#include "dubbing/TrackMusicViewController.h"
#include "dubbing/TrackViewController.h"
#include "platform/core/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/MediaPickerListController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "screens/trim/TrimViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Shared by the video and the sound fixture, so both carry the same stereo AAC at 44100 Hz; -t 30
// caps the output at 30 s.
const QStringList kEncoding{"-c:a", "aac", "-ac", "2", "-ar", "44100", "-t", "30"};

} // namespace

QString lateToneVideo()
{
    // adelay=5000|5000 delays both channels by 5000 ms, so the 25 s tone runs from 5 s to 30 s,
    // alongside 30 s of 160 x 120 test pattern at 30 frames per second.
    return testsupport::ffmpegClip("late-tone.mp4",
        {"testsrc2=size=160x120:rate=30:duration=30",
            "sine=frequency=1000:sample_rate=44100:duration=25,adelay=5000|5000"},
        QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast"} + kEncoding);
}

QString lateToneSound()
{
    // The same delayed sine as the video, with no picture.
    return testsupport::ffmpegClip("late-tone.m4a",
        {"sine=frequency=1000:sample_rate=44100:duration=25,adelay=5000|5000"}, kEncoding);
}

void fromTheLibrarysVideo(const SoundSourceButtons &buttons)
{
    ASSERT_TRUE(userinput::tap(buttons.film));
    auto *picker = presentedBy<ui::PhotoPickerController>(buttons.screen);
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerCell *clip = cellTitled(picker->rootList(), "late-tone.mp4");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(userinput::tap(clip));
    // Picking a video needs the list's action item after the cell, unlike a song, where the tap on
    // the cell alone picks it.
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
}

void fromTheMusicLibrary(const SoundSourceButtons &buttons)
{
    ASSERT_TRUE(userinput::tap(buttons.music));
    auto *picker = presentedBy<ui::MediaPickerController>(buttons.screen);
    ASSERT_NE(picker, nullptr);
    // Songs are listed by title without the file extension.
    ui::PhotoPickerCell *song = cellTitled(picker->songList(), "late-tone");
    ASSERT_NE(song, nullptr);
    ASSERT_TRUE(userinput::tap(song));
}

void fromTheBuiltInTracks(const SoundSourceButtons &buttons)
{
    ASSERT_TRUE(userinput::tap(buttons.track));
    auto *browser = presentedBy<ui::NavigationController>(buttons.screen);
    ASSERT_NE(browser, nullptr);
    auto *categories = qobject_cast<TrackViewController *>(browser->topViewController());
    ASSERT_NE(categories, nullptr);
    // Row 0 of section 0 is the first category. The track list is pushed on the same navigation
    // controller, so the helper waits for it to be the visible top.
    ASSERT_TRUE(userinput::tap(categories->tableView()->cellForRow({0, 0})));
    TrackMusicViewController *tracks = nullptr;
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        tracks = qobject_cast<TrackMusicViewController *>(browser->topViewController());
        return tracks && tracks->isVisible();
    }));
    ASSERT_TRUE(userinput::tap(tracks->tableView()->cellForRow({0, 0})));
    // The chosen track takes effect only through the bar's choose item.
    ASSERT_TRUE(tapBarItem(browser->navigationBar(), tracks->chooseItem()));
}

TrimViewController *shownTrimScreen(ui::ViewController *screen)
{
    TrimViewController *trim = nullptr;
    // Waits up to 30 s for a presented navigation controller whose top is a TrimViewController.
    // After a timeout it returns the last one found, even if it is not visible.
    testsupport::runEventsUntil(
        [&] {
            auto *navigation
                = qobject_cast<ui::NavigationController *>(screen->presentedViewController());
            trim = navigation ? qobject_cast<TrimViewController *>(navigation->topViewController())
                              : nullptr;
            return trim && trim->isVisible();
        },
        30000);
    return trim;
}

ResourcesWithTrack::ResourcesWithTrack()
{
    const QDir shipped(core::resourcesDirectory());
    // Only plain files at the top level are copied; subfolders of the shipped resources are not.
    for (const QString &name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), m_folder.filePath(name));
    QDir().mkpath(m_folder.filePath("track.bundle/Tones"));
    // The sound-only fixture is copied under the name Late.mp4 into the bundle's Tones folder.
    QFile::copy(lateToneSound(), m_folder.filePath("track.bundle/Tones/Late.mp4"));
    // Set only after the folder is filled. The variable lasts as long as the object, and the
    // folder is deleted with it.
    m_environment.emplace("REELHUE_RESOURCES", m_folder.path());
}
