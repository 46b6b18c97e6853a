/*
 * Builds the fixed list of named tours, each a function that drives the main screen with taps and
 * calls `stop` once the screen, sheet or pop-over it expects has come up. Small helpers find what
 * shows, wait on the event loop for presented controllers, and tap bar items or sheet entries. The
 * list is built once and kept for the program's life, so `screenTour` and `lookAt` can hand out
 * pointers into it. A failed ASSERT returns only from the helper it is in; a tour that must stop
 * after a failed helper wraps the call in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/app/ScreenTours.h"

#include "canvas/RWCropViewController.h"
#include "dubbing/DubViewController.h"
#include "dubbing/MixSetViewController.h"
#include "dubbing/PhotoDubViewController.h"
#include "dubbing/TrackViewController.h"
#include "editor/MainItemBar.h"
#include "editor/PlayVideoViewController.h"
#include "editor/ProgressHUD.h"
#include "geometry/ResizeViewController.h"
#include "platform/core/Paths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/HudView.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/SegmentedControl.h"
#include "screens/camera/CameraViewController.h"
#include "screens/side/PromoPopup.h"
#include "screens/side/RecViewController.h"
#include "screens/trim/TrimViewController.h"
#include "screens/vine/JKDialog.h"
#include "screens/vine/VineViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/dubbing/SoundSourceUser.h"
#include "tests/editor/MainScreenInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The segmented controls showing in the window now, as a user sees them.
QList<ui::SegmentedControl *> shownSegments(QWidget *window)
{
    // A control with a single segment has nothing else to switch to, and a hidden one cannot be
    // tapped, so only controls with several segments that the user can reach are kept.
    QList<ui::SegmentedControl *> shown;
    for (auto *segments : window->findChildren<ui::SegmentedControl *>()) {
        if (segments->count() > 1 && userinput::reachable(segments))
            shown << segments;
    }
    return shown;
}

// Stops at the open tool, then taps every other segment of each of its segmented controls
// and stops at each.
void stopAtEverySegment(MainScreenHost &host, const QString &name, const Stop &stop)
{
    // The first stop shows the tool as it opens, before any segment is tapped.
    stop(name);
    // Collected once, after the first stop: controls that only appear after a segment is tapped
    // are not visited.
    const QList<ui::SegmentedControl *> controls = shownSegments(windowOf(host));
    for (int c = 0; c < controls.size(); ++c) {
        ui::SegmentedControl *segments = controls.at(c);
        // Segment 0 is never tapped. Each tap gives a stop named tool-control-segment, e.g.
        // "curve-0-2" for the third segment of the first control.
        for (int i = 1; i < segments->count(); ++i) {
            // A failed tap returns from this function and skips the remaining segments of every
            // control.
            ASSERT_TRUE(userinput::tap(segments, segments->segmentRect(i).center().toPoint()));
            stop(QStringLiteral("%1-%2-%3").arg(name).arg(c).arg(i));
        }
    }
}

// The colour tool is opened by its item tag, and the "color" tour uses tag 0.
void colourTool(MainScreenHost &host, long long tag, const char *name, const Stop &stop)
{
    ASSERT_NE(host.open(tag), nullptr) << name;
    stopAtEverySegment(host, QString::fromLatin1(name), stop);
}

// A Tools-sheet tool is chosen by the title its entry shows, not by the tour's name.
void sheetTool(MainScreenHost &host, const char *title, const char *name, const Stop &stop)
{
    ASSERT_NE(host.chooseTool(QString::fromLatin1(title)), nullptr) << title;
    stopAtEverySegment(host, QString::fromLatin1(name), stop);
}

void mainTour(MainScreenHost &, const Stop &stop)
{
    stop(QStringLiteral("main"));
}

void toolsSheetTour(MainScreenHost &host, const Stop &stop)
{
    ASSERT_TRUE(userinput::tap(host.screen->btn3()));
    ASSERT_NE(shownSheet(windowOf(host)), nullptr);
    stop(QStringLiteral("tools-sheet"));
}

// Polls until the navigation's top controller is a visible T. It returns the last controller it
// saw, which is null when there is no navigation or the top is another type.
template <typename T> T *shownOnTopOf(ui::NavigationController *navigation)
{
    T *top = nullptr;
    testsupport::runEventsUntil([&] {
        top = navigation ? qobject_cast<T *>(navigation->topViewController()) : nullptr;
        return top && top->isVisible();
    });
    return top;
}

void trimTour(MainScreenHost &host, const Stop &stop)
{
    // The first button on the main screen brings up the trim screen inside a presented navigation
    // controller.
    ASSERT_TRUE(userinput::tap(host.screen->btn1()));
    auto *trim
        = shownOnTopOf<TrimViewController>(presentedBy<ui::NavigationController>(host.screen));
    ASSERT_NE(trim, nullptr);
    stop(QStringLiteral("trim"));
}

void dubTour(MainScreenHost &host, const Stop &stop)
{
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    stop(QStringLiteral("dub"));
    // The music button on the dub screen presents the media picker, the tour's second stop.
    ASSERT_TRUE(userinput::tap(user.dub->btnmusic()));
    ASSERT_NE(presentedBy<ui::MediaPickerController>(user.dub), nullptr);
    stop(QStringLiteral("music-picker"));
}

void mixTour(MainScreenHost &host, const Stop &stop)
{
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(user.open(1));
    stop(QStringLiteral("mix"));
    ASSERT_NO_FATAL_FAILURE(user.tapSettings());
    stop(QStringLiteral("mix-popover"));
}

void trackBrowserTour(MainScreenHost &host, const Stop &stop)
{
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(userinput::tap(user.dub->btntrack()));
    auto *browser = presentedBy<ui::NavigationController>(user.dub);
    ASSERT_NE(shownOnTopOf<TrackViewController>(browser), nullptr);
    stop(QStringLiteral("music-browser"));
}

void settingsTour(MainScreenHost &host, const Stop &stop)
{
    ASSERT_TRUE(tapItemBar(host.screen->tabbar(), MainItemTag::kSettings));
    ASSERT_NE(presentedBy<ui::NavigationController>(host.screen), nullptr);
    stop(QStringLiteral("settings"));
}

void promotionTour(MainScreenHost &host, const Stop &stop)
{
    // The More item brings up the cross-promotion popup. The stop waits until its close button can
    // be reached, the state PopupsAfterMoreTest closes it from.
    ASSERT_TRUE(tapItemBar(host.screen->tabbar(), MainItemTag::kMore));
    ASSERT_TRUE(testsupport::runEventsUntil([] {
        RecViewController *popup = PromoPopup::recScreen();
        return popup && popup->closeButton() && userinput::reachable(popup->closeButton());
    }));
    stop(QStringLiteral("promotion"));
}

void shareSheetTour(MainScreenHost &host, const Stop &stop)
{
    // The right item of the main bar brings up the share sheet.
    ASSERT_TRUE(
        tapBarItem(host.screen->bar(), host.screen->bar()->topItem()->rightBarButtonItem()));
    ASSERT_NE(shownSheet(windowOf(host)), nullptr);
    stop(QStringLiteral("share-sheet"));
}

void vineFormTour(MainScreenHost &host, const Stop &stop)
{
    // No keyring answers here, and the form must never reach a developer's own.
    ScopedEnvironment noKeyring(
        "DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=/nonexistent/reelhue-test-bus"));
    // The share sheet's first entry starts an export, and the form shows only once that export is
    // done.
    ASSERT_TRUE(
        tapBarItem(host.screen->bar(), host.screen->bar()->topItem()->rightBarButtonItem()));
    ui::ActionSheet *sheet = shownSheet(windowOf(host));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(userinput::tap(sheet->itemButton(0)));
    // The form comes up once the export for it is done and its progress gone.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [] {
            JKDialog *dialog = JKDialog::current();
            return dialog && dynamic_cast<VineViewController *>(dialog->controller())
                && !ProgressHUD::sharedHUD()->isShown();
        },
        testsupport::kFrameWaitMs));
    stop(QStringLiteral("vine-form"));
    // Dismissed so that the next tour begins from the main screen without the form.
    JKDialog::dismiss();
}

// Taps the import item and the import sheet's entry `index`.
void chooseImport(MainScreenHost &host, int index)
{
    // The left item of the main bar opens the import sheet. The tours use entry 0 for the camera,
    // 1 for the library and 2 for a photo.
    ASSERT_TRUE(tapBarItem(host.screen->bar(), host.screen->bar()->topItem()->leftBarButtonItem()));
    ui::ActionSheet *sheet = shownSheet(windowOf(host));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(userinput::tap(sheet->itemButton(index)));
}

void libraryTour(MainScreenHost &host, const Stop &stop)
{
    QDir().mkpath(core::videosDirectory());
    const QString video = QDir(core::videosDirectory()).filePath("layout-bars.mp4");
    // QFile::copy does not overwrite, so a file left from an earlier run is removed first.
    QFile::remove(video);
    ASSERT_TRUE(QFile::copy(testsupport::barsWithoutAudio(), video));
    ASSERT_TRUE(tapBarItem(host.screen->bar(), host.screen->bar()->topItem()->leftBarButtonItem()));
    ASSERT_NE(shownSheet(windowOf(host)), nullptr);
    stop(QStringLiteral("import-sheet"));
    // The library entry, chosen after stopping at the import sheet.
    ASSERT_TRUE(userinput::tap(shownSheet(windowOf(host))->itemButton(1)));
    auto *picker = presentedBy<ui::PhotoPickerController>(host.screen);
    ASSERT_NE(picker, nullptr);
    stop(QStringLiteral("library-picker"));
    // The copied video is found by its file name among the picker's cells.
    ui::PhotoPickerCell *cell = cellTitled(picker->rootList(), "layout-bars.mp4");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(userinput::tap(cell));
    // The action item on the picker's bar confirms the chosen item and pushes the preview.
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
    ASSERT_NE(shownOnTopOf<PlayVideoViewController>(picker), nullptr);
    stop(QStringLiteral("preview-and-choose"));
    // Reached only when every step passed; a failed step leaves the copied video in the videos
    // folder.
    QFile::remove(video);
}

void cameraTour(MainScreenHost &host, const Stop &stop)
{
    ASSERT_NO_FATAL_FAILURE(chooseImport(host, 0));
    // The camera is presented straight by the main screen, not inside a navigation.
    ASSERT_TRUE(testsupport::runEventsUntil([&host] {
        ui::ViewController *camera = host.screen->presentedViewController();
        return qobject_cast<CameraViewController *>(camera) && camera->isVisible();
    }));
    stop(QStringLiteral("camera"));
}

void photoPathTour(MainScreenHost &host, const Stop &stop)
{
    QDir().mkpath(core::picturesDirectory());
    const QString photo = QDir(core::picturesDirectory()).filePath("layout-quarters.png");
    // A four-quarter picture is saved where the photo picker lists it.
    ASSERT_TRUE(testsupport::fourQuarters(QSize(680, 510)).save(photo));
    ASSERT_NO_FATAL_FAILURE(chooseImport(host, 2));
    auto *picker = presentedBy<ui::PhotoPickerController>(host.screen);
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerCell *cell = cellTitled(picker->rootList(), "layout-quarters.png");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(userinput::tap(cell));
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
    auto *crop = shownOnTopOf<RWCropViewController>(picker);
    ASSERT_NE(crop, nullptr);
    // PopupsAfterMoreTest grabs the window here, as the screen behind the output-size dialog.
    stop(QStringLiteral("photo-crop"));
    // The right item of the crop screen brings up the output-size dialog, and its OK button goes
    // on to photo dubbing.
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), crop->navigationItem()->rightBarButtonItem()));
    ResizeViewController *dialog = crop->sizeDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(
        testsupport::runEventsUntil([dialog] { return userinput::reachable(dialog->okButton); }));
    stop(QStringLiteral("output-size"));
    ASSERT_TRUE(userinput::tap(dialog->okButton));
    ASSERT_NE(shownOnTopOf<PhotoDubViewController>(picker), nullptr);
    stop(QStringLiteral("photo-dub"));
    QFile::remove(photo);
}

} // namespace

const std::vector<ScreenTour> &screenTours()
{
    // A function-local static, so the list is built once, on the first call, and lives until exit.
    static const std::vector<ScreenTour> tours = [] {
        std::vector<ScreenTour> all = {{"main", mainTour}};
        const std::pair<const char *, long long> colourTools[]
            = {{"color", 0}, {"recolor", MainItemTag::kRecolor}, {"curve", MainItemTag::kCurve},
                {"brightness", MainItemTag::kHsb}, {"rgb", MainItemTag::kRgb},
                {"contrast", MainItemTag::kContrast}, {"temperature", MainItemTag::kTemperature},
                {"map", MainItemTag::kMap}, {"vignette", MainItemTag::kVignette}};
        for (const auto &[name, tag] : colourTools) {
            // Name and tag are copied into the lambda because the local array is gone once this
            // initializer returns.
            all.push_back({name, [name = name, tag = tag](MainScreenHost &host, const Stop &stop) {
                               colourTool(host, tag, name, stop);
                           }});
        }
        all.push_back({"tools-sheet", toolsSheetTour});
        const std::pair<const char *, const char *> sheetTools[]
            = {{"canvas", "Canvas"}, {"shape", "Shape"}, {"frame", "Frame"}, {"logo", "Logo"},
                {"video-in-photo", "Video in Photo"}, {"crop", "Crop"}, {"rotate", "Rotate"}};
        for (const auto &[name, title] : sheetTools) {
            all.push_back(
                {name, [name = name, title = title](MainScreenHost &host, const Stop &stop) {
                     sheetTool(host, title, name, stop);
                 }});
        }
        // The tours stand in this order, which is the order ScreenLayoutTest makes its cases in.
        const ScreenTour others[] = {
            {"trim", trimTour},
            {"dub", dubTour},
            {"mix", mixTour},
            {"music-browser", trackBrowserTour},
            {"settings", settingsTour},
            {"promotion", promotionTour},
            {"share-sheet", shareSheetTour},
            {"vine-form", vineFormTour},
            {"library", libraryTour},
            {"camera", cameraTour},
            {"photo-path", photoPathTour},
        };
        all.insert(all.end(), std::begin(others), std::end(others));
        return all;
    }();
    return tours;
}

// `reached` turns true only when a stop of that name comes up, and `look` runs at every stop with
// that name.
bool lookAt(
    MainScreenHost &host, const char *tour, const QString &stop, const std::function<void()> &look)
{
    const ScreenTour *walked = screenTour(tour);
    bool reached = false;
    // An unknown tour has already failed the test in `screenTour`, and here it gives false.
    if (walked) {
        walked->walk(host, [&](const QString &name) {
            if (name != stop)
                return;
            reached = true;
            look();
        });
    }
    return reached;
}

const ScreenTour *screenTour(const char *name)
{
    // A linear search comparing names as Latin-1. The first tour with the name wins, and the
    // pointer stays valid because the list is never rebuilt.
    for (const ScreenTour &tour : screenTours()) {
        if (QLatin1String(tour.name) == QLatin1String(name))
            return &tour;
    }
    // A non-fatal failure: the test goes on, so a caller must check for null itself.
    ADD_FAILURE() << "no tour " << name;
    return nullptr;
}
