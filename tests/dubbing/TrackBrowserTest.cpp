/*
 * Drives the track browser as a user would, in a phone window. Each test builds a temporary
 * resources folder holding a bundle of categories and tracks, and points the resources environment
 * variable at it. The browser is presented from an Opener screen inside a styled navigation
 * controller, and rows and bar buttons are tapped as a user would. The Opener records every
 * subevent_index report and whether a presented screen was still up when it came, so tests can
 * check that Choose reports one path after the browser closes and Cancel reports none. Helpers
 * poll the event loop rather than sleeping, because presenting, pushing and playback finish later.
 */
#include "dubbing/TrackMusicViewController.h"
#include "dubbing/TrackViewController.h"
#include "editor/SubEventDelegate.h"
#include "platform/core/Paths.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableViewCell.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Accessory = ui::TableViewCell::AccessoryType;

// The screen that opens the browser, as a dubbing screen does, and hears its report.
class Opener : public ui::ViewController, public SubEventDelegate {
public:
    // Called by the browser when a track is chosen. The sender is kept as a string, which the
    // tests compare with the track's file path, together with the index.
    void subevent_index(const QVariant &sender, int index) override
    {
        reports.append({sender.toString(), index});
        // Sampled at report time: a non-null presented controller means the browser was still up
        // when the report came, which the Choose test expects to be false.
        browserShownWhenTold = presentedViewController() != nullptr;
    }

    // Kept in arrival order, so a repeated report would show up as a second entry.
    QList<QPair<QString, int>> reports;
    bool browserShownWhenTold = false;
};

class TrackBrowserTest : public ::testing::Test {
protected:
    // The opener is made the window's root and the window is shown first, because open() presents
    // the browser from the opener.
    void SetUp() override
    {
        opener = new Opener;
        window.setRootViewController(opener);
        window.show();
    }

    // Resources of the test's own: the browser's pictures and a bundle of categories made of
    // `tracks` ("Pop/Sea.mp4" -> the file to copy there).
    void useBundle(const QList<QPair<QString, QString>> &tracks)
    {
        // Only the pictures come from the shipped resources. The track bundle is built solely from
        // `tracks`, so the browser sees no built-in music.
        const QDir shipped(core::resourcesDirectory());
        for (const char *picture : {"cd", "music", "cancel"}) {
            for (const QString &suffix : {QStringLiteral(".png"), QStringLiteral("@2x.png")}) {
                const QString name = QString::fromLatin1(picture) + suffix;
                QFile::copy(shipped.filePath(name), resources.filePath(name));
            }
        }
        const QDir bundle(resources.filePath("track.bundle"));
        for (const auto &[name, source] : tracks) {
            // Creates the category folder first: for "Pop/Sea.mp4" that is track.bundle/Pop. A
            // name without a folder, such as "Notes", has the path ".", so the file lands directly
            // in the bundle. With no tracks at all the bundle folder is never made.
            bundle.mkpath(QFileInfo(name).path());
            ASSERT_TRUE(QFile::copy(source, bundle.filePath(name))) << name.toStdString();
        }
        // Set last, once the folder is complete. When useBundle is called again, emplace destroys
        // the previous ScopedEnvironment before constructing the new one.
        environment.emplace("REELHUE_RESOURCES", resources.path());
    }

    void useSongs()
    {
        // Two playable tracks in Pop and one file that is not media in Classic.
        useBundle(
            {{"Pop/Sea.mp4", testsupport::toneOnly()}, {"Pop/Wind.mp4", testsupport::monoTone()},
                {"Classic/Broken.mp4", testsupport::notMedia()}});
    }

    // Presents the browser as the dubbing screens do and waits until it shows.
    TrackViewController *open()
    {
        // The browser reports to the opener through this delegate.
        auto *browser = new TrackViewController;
        browser->delegate = opener;
        navigation = new ui::NavigationController(browser);
        ui::NavigationBar *bar = navigation->navigationBar();
        bar->setBarStyle(ui::NavigationBar::Style::Black);
        bar->setBarTintColor(ui::palette::darkRed());
        bar->setTintColor(Qt::white);
        bar->setTranslucent(false);
        // Presented animated, so the browser is not yet visible when this call returns; the wait
        // below covers that. A failed wait is recorded, but the browser is still returned.
        opener->presentViewController(navigation, true);
        EXPECT_TRUE(testsupport::runEventsUntil([browser] { return browser->isVisible(); }));
        return browser;
    }

    static QStringList rowTexts(ui::StaticTableViewController *screen)
    {
        QStringList texts;
        ui::TableView *table = screen->tableView();
        // Reads the first row of every section, since these screens put each category or track in
        // a section of its own.
        for (int section = 0; section < table->numberOfSections(); ++section)
            texts << table->cellForRow({section, 0})->textLabel()->text();
        return texts;
    }

    // Row 0 is the only row each section holds in these screens, so a section number picks a row.
    static ui::TableViewCell *row(ui::StaticTableViewController *screen, int section)
    {
        return screen->tableView()->cellForRow({section, 0});
    }

    // Taps a category and waits for its track list.
    TrackMusicViewController *openCategory(TrackViewController *browser, int section)
    {
        // The tap pushes a track list onto the navigation stack. The loop polls the top screen
        // until it is a TrackMusicViewController and visible; on a timeout the result may be
        // nullptr, which callers check with ASSERT_NE.
        EXPECT_TRUE(userinput::tap(row(browser, section)));
        TrackMusicViewController *tracks = nullptr;
        EXPECT_TRUE(testsupport::runEventsUntil([&] {
            tracks = qobject_cast<TrackMusicViewController *>(navigation->topViewController());
            return tracks && tracks->isVisible();
        }));
        return tracks;
    }

    bool tapBarItem(ui::BarButtonItem *item)
    {
        // A bar item is not a widget itself, so the navigation bar is asked for the button it
        // shows for the item. When there is no such button the result is false, without any tap.
        QAbstractButton *button = navigation->navigationBar()->buttonFor(item);
        return button && userinput::tap(button);
    }

    QString trackPath(const QString &name) const
    {
        // The path at which useBundle placed a track, which the browser is expected both to play
        // and to report.
        return QDir(resources.filePath("track.bundle")).filePath(name);
    }

    // Declared before the environment, so the folder outlives the variable that points at it,
    // since members are destroyed in reverse order.
    QTemporaryDir resources;
    std::optional<ScopedEnvironment> environment;
    ui::PhoneWindow window;
    Opener *opener = nullptr;
    // A QPointer, so it reads as null once the presented navigation controller is deleted.
    QPointer<ui::NavigationController> navigation;
};

} // namespace

TEST_F(TrackBrowserTest, CategoriesAreListedLastNameFirstUnderMusic)
{
    useSongs();
    TrackViewController *browser = open();
    EXPECT_EQ(navigation->navigationBar()->shownTitle(), QStringLiteral("Music"));
    // Categories are expected in descending name order: Pop before Classic.
    EXPECT_EQ(rowTexts(browser), QStringList({"Pop", "Classic"}));
    EXPECT_FALSE(row(browser, 0)->imageView()->image().isNull()) << "the disc picture";
}

TEST_F(TrackBrowserTest, ATappedTrackPlaysAndIsCheckedAndAnotherTapMovesBoth)
{
    useSongs();
    TrackMusicViewController *tracks = openCategory(open(), 0);
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(navigation->navigationBar()->shownTitle(), QStringLiteral("Tracks"));
    // Tracks are shown without their extension, also in descending name order: Wind before Sea.
    EXPECT_EQ(rowTexts(tracks), QStringList({"Wind", "Sea"}));
    // Choose stays disabled until a track has been tapped.
    EXPECT_FALSE(tracks->chooseItem()->isEnabled());

    struct Tap {
        int section;
        const char *file;
    };
    // Tapping Sea and then Wind checks that the second tap gives the player the new file and moves
    // the checkmark. 1 - section is the other of the two rows.
    for (const Tap &tap : {Tap{1, "Pop/Sea.mp4"}, Tap{0, "Pop/Wind.mp4"}}) {
        SCOPED_TRACE(tap.file);
        ASSERT_TRUE(userinput::tap(row(tracks, tap.section)));
        ASSERT_NE(tracks->audioplayer, nullptr);
        EXPECT_EQ(tracks->audioplayer->url(), QUrl::fromLocalFile(trackPath(tap.file)));
        EXPECT_TRUE(testsupport::runEventsUntil([&] {
            // Playback counts only once the player's clock passes 0.1, so a player that exists but
            // never advances fails.
            return tracks->audioplayer->currentTime() > 0.1;
        })) << "the sound runs";
        EXPECT_TRUE(tracks->audioplayer->isPlaying());
        EXPECT_EQ(row(tracks, tap.section)->accessoryType(), Accessory::Checkmark);
        EXPECT_EQ(row(tracks, 1 - tap.section)->accessoryType(), Accessory::None);
        EXPECT_TRUE(tracks->chooseItem()->isEnabled());
    }
    // Tapping only previews a track; reports come from Choose alone.
    EXPECT_TRUE(opener->reports.isEmpty()) << "nothing is reported before Choose";
}

TEST_F(TrackBrowserTest, ChooseStopsThePlayingClosesTheBrowserAndThenReportsThePath)
{
    useSongs();
    TrackMusicViewController *tracks = openCategory(open(), 0);
    ASSERT_NE(tracks, nullptr);
    ASSERT_TRUE(userinput::tap(row(tracks, 1)));
    ASSERT_TRUE(tracks->audioplayer && tracks->audioplayer->isPlaying());
    // Watched through a QPointer because Choose may delete the track screen while the test still
    // inspects it.
    const QPointer<TrackMusicViewController> watched = tracks;

    ASSERT_TRUE(tapBarItem(tracks->chooseItem()));
    // The browser may already be gone (the dismissal can end at once); either way no preview
    // plays on.
    EXPECT_TRUE(watched.isNull() || watched->audioplayer == nullptr) << "the preview stops at once";
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !opener->reports.isEmpty(); }));
    // Exactly one report, carrying the chosen file's path and the index 20, so closing does not
    // report twice.
    EXPECT_EQ(opener->reports, (QList<QPair<QString, int>>{{trackPath("Pop/Sea.mp4"), 20}}));
    EXPECT_FALSE(opener->browserShownWhenTold) << "told only once the browser has closed";
    // Runs pending deleteLater calls, so the closed screens are really destroyed and the QPointer
    // turns null.
    testsupport::runDeferredDeletes();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(TrackBrowserTest, ATrackThatDoesNotPlayIsStillCheckedAndChosen)
{
    useSongs();
    TrackMusicViewController *tracks = openCategory(open(), 1);
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(rowTexts(tracks), QStringList({"Broken"}));
    ASSERT_TRUE(userinput::tap(row(tracks, 0)));
    // Broken is not media, so no player is kept, yet the row is still checked and can still be
    // chosen.
    EXPECT_EQ(tracks->audioplayer, nullptr);
    EXPECT_EQ(row(tracks, 0)->accessoryType(), Accessory::Checkmark);
    ASSERT_TRUE(tapBarItem(tracks->chooseItem()));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !opener->reports.isEmpty(); }));
    EXPECT_EQ(opener->reports.value(0).first, trackPath("Classic/Broken.mp4"));
}

TEST_F(TrackBrowserTest, CancelClosesTheBrowserAndReportsNothing)
{
    useSongs();
    TrackViewController *browser = open();
    // Even after a track was tapped and is playing.
    TrackMusicViewController *tracks = openCategory(browser, 0);
    ASSERT_NE(tracks, nullptr);
    ASSERT_TRUE(userinput::tap(row(tracks, 0)));
    // Goes back to the category list while the track plays, then cancels from there.
    ASSERT_TRUE(userinput::tap(navigation->navigationBar()->backButton()));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return browser->isVisible(); }));

    // Cancel is the browser's left bar item.
    ASSERT_TRUE(tapBarItem(browser->navigationItem()->leftBarButtonItem()));
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return !opener->presentedViewController(); }));
    // Extra event processing gives any late report a chance to arrive before the test asserts
    // there is none.
    testsupport::runEventsFor(100);
    EXPECT_TRUE(opener->reports.isEmpty());
}

TEST_F(TrackBrowserTest, AMissingBundleOrCategoryFolderGivesAnEmptyList)
{
    struct Case {
        const char *what;
        QList<QPair<QString, QString>> tracks;
        QStringList categories;
    };
    // With no tracks the bundle folder is never created, which gives the no-bundle case.
    const Case cases[] = {
        {"no bundle", {}, {}},
        // A plain file where a category folder would be: listed, but it holds no tracks.
        {"a file among the categories", {{"Notes", testsupport::notMedia()}}, {"Notes"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        useBundle(c.tracks);
        TrackViewController *browser = open();
        EXPECT_EQ(rowTexts(browser), c.categories);
        if (!c.categories.isEmpty()) {
            TrackMusicViewController *tracks = openCategory(browser, 0);
            ASSERT_NE(tracks, nullptr);
            EXPECT_EQ(tracks->tableView()->numberOfSections(), 0);
        }
        // Each case dismisses and deletes its browser, so the next case presents onto an opener
        // that shows nothing.
        opener->dismissViewController(false);
        testsupport::runDeferredDeletes();
    }
}

TEST_F(TrackBrowserTest, TheBuiltInMusicAsTheUserSeesIt)
{
    // No useBundle here, so the browser reads the shipped resources; the screenshots record what a
    // user sees.
    TrackViewController *browser = open();
    EXPECT_EQ(rowTexts(browser), QStringList({"Chords", "Beats", "Arpeggios"}));
    EXPECT_TRUE(testsupport::saveScreenshot(&window, "track-browser.png"));
    TrackMusicViewController *tracks = openCategory(browser, 0);
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(rowTexts(tracks), QStringList({"Morning", "Lanterns", "Harbour"}));
    ASSERT_TRUE(userinput::tap(row(tracks, 0)));
    EXPECT_TRUE(tracks->audioplayer && tracks->audioplayer->isPlaying());
    EXPECT_TRUE(testsupport::saveScreenshot(&window, "track-list.png"));
}
