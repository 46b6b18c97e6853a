/*
 * Drives the main screen's photo path through taps in the window: the import sheet's third item
 * opens a photo picker on the Pictures folder, picking a file and tapping the list's action item
 * opens a crop screen, and cropping opens the photo dubbing screen on the picker's stack. The
 * fixture's host swaps the crop screen factory for StandInCrop, which crops the centred square and
 * stretches it to m_output. A test can therefore choose the crop's size with cropTo, as long as it
 * does so before a photo is picked. The tests cover a dubbed movie becoming the source, large
 * crops reaching the dubbing screen, cancelling, and pictures refused by an alert before any crop
 * screen appears.
 */
#include "dubbing/PhotoDubViewController.h"
#include "editor/RWCropViewControllerDelegate.h"
#include "platform/capture/Authorization.h"
#include "platform/capture/CaptureClock.h"
#include "platform/core/Paths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/dubbing/SoundSourceUser.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/SourceLoads.h"
#include "tests/tools/MainScreenHost.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Stands in for the photo crop screen: "Crop" reports the centred square of the picture it
// was given at the size the test asks for, "Cancel" reports a cancel.
class StandInCrop : public ui::ViewController {
public:
    // The delegate is kept as a raw pointer and is not owned. Every crop is scaled to output,
    // whatever shape the picture has.
    StandInCrop(const QImage &image, RWCropViewControllerDelegate *delegate, QSize output)
        : image(image)
        , m_delegate(delegate)
        , m_output(output)
    {
    }

    // Public so tests can check the picture the picker handed over, such as 1600 x 1200 in the
    // first test.
    QImage image;
    // Set only in viewDidLoad, so both stay null until the view loads; QPointer turns them null if
    // the buttons are destroyed.
    QPointer<ui::Button> crop, cancel;

protected:
    void viewDidLoad() override
    {
        crop = new ui::Button(view());
        crop->setTitle(QStringLiteral("Crop"));
        crop->setGeometry(20, 200, 120, 40);
        connect(crop, &ui::Button::clicked, this, [this] {
            // Worked example: a 1600 x 1200 picture gives side 1200 and a copy starting at (200,
            // 0). The 1200 x 1200 square is then scaled with IgnoreAspectRatio, so an output of
            // 2000 x 1500 stretches it to 4:3.
            const int side = std::min(image.width(), image.height());
            const QImage square
                = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
            // The result goes only through the delegate, as the real crop screen's would, so what
            // follows is the program's own handling of a finished crop.
            m_delegate->cropViewController_didFinishCroppingImage(
                this, square.scaled(m_output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        });
        cancel = new ui::Button(view());
        cancel->setTitle(QStringLiteral("Cancel"));
        cancel->setGeometry(160, 200, 120, 40);
        // Cancel also reports only through the delegate; the screen does not close itself.
        connect(cancel, &ui::Button::clicked, this,
            [this] { m_delegate->cropViewControllerDidCancel(this); });
    }

private:
    RWCropViewControllerDelegate *m_delegate;
    QSize m_output;
};

// A user on the main screen's photo path: the import sheet's "Photo", a photo of the Pictures
// folder, the stand-in crop screen, and the photo dubbing screen, all through the window.
class PhotoPath : public ::testing::Test {
protected:
    // Runs before each test: the dubbing screen's microphone becomes an lavfi 1000 Hz sine source
    // at 44100 Hz, and the Pictures folder is created so fixtures can be saved into it.
    PhotoPath()
    {
        capture::forgetOpenResults();
        DubScreenUser::useMicrophone(QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100"));
        QDir().mkpath(core::picturesDirectory());
    }

    // Crops to `output` pixels.
    void cropTo(QSize output) { m_output = output; }

    static QString picture(const QString &name)
    {
        // Fixture pictures are written into, and looked up by name in, the folder the picker opens
        // on.
        return QDir(core::picturesDirectory()).filePath(name);
    }

    // Opens the photo picker through the import sheet's third item.
    ui::PhotoPickerController *openPicker()
    {
        CaptureViewController *screen = host.screen;
        tapBarItem(screen->bar(), screen->bar()->topItem()->leftBarButtonItem());
        ui::ActionSheet *sheet = shownSheet(screen->view()->window());
        // Returns null before tapping anything when no sheet shows or it does not hold exactly
        // three items. The title and icon checks are only EXPECTs, so a wrong title still goes on
        // to the picker.
        if (!sheet || sheet->itemCount() != 3)
            return nullptr;
        EXPECT_EQ(sheet->itemButton(2)->text(), QStringLiteral("Photo"));
        EXPECT_FALSE(sheet->itemButton(2)->icon().isNull());
        userinput::tap(sheet->itemButton(2));
        return presentedBy<ui::PhotoPickerController>(screen);
    }

    // Picks the photo `name` and taps "Upload".
    static void pick(ui::PhotoPickerController *picker, const QString &name)
    {
        ui::PhotoPickerCell *cell = cellTitled(picker->rootList(), name);
        // These ASSERTs return only from pick, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test.
        ASSERT_NE(cell, nullptr) << name.toStdString();
        ASSERT_TRUE(userinput::tap(cell));
        ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
    }

    // The screen of type T on top of the picker's stack, once it shows.
    template <typename T> static T *shownOnTop(ui::PhotoPickerController *picker)
    {
        T *top = nullptr;
        testsupport::runEventsUntil([&] {
            // On a timeout the helper returns whatever the last poll found: null when the top is
            // not a T, or possibly a T that never became visible.
            top = dynamic_cast<T *>(picker->topViewController());
            return top && top->isVisible();
        });
        return top;
    }

    ui::AlertView *alert() const
    {
        // Each call searches the window again and returns the first visible AlertView, or null
        // when none is visible.
        for (ui::AlertView *shown :
            host.screen->view()->window()->findChildren<ui::AlertView *>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    }

    // StandInCrop copies this in its constructor, so cropTo only affects crop screens created
    // after it is called.
    QSize m_output{512, 512};
    // The hook replaces only photoCropScreen. The lambda reads m_output when the picker opens a
    // crop, not when host is built.
    MainScreenHost host{[this](MainScreenFactories &factories) {
        factories.photoCropScreen
            = [this](const QImage &image, RWCropViewControllerDelegate *delegate) {
                  return new StandInCrop(image, delegate, m_output);
              };
    }};
};

} // namespace

TEST_F(PhotoPath, ADubbedPhotoBecomesTheMainScreensSource)
{
    // A 1600 x 1200 JPEG; its centred 1200 x 1200 square is scaled to the default 512 x 512.
    ASSERT_TRUE(
        testsupport::fourQuarters(QSize(1600, 1200)).save(picture("quarters.jpg"), "JPEG", 95));
    ui::PhotoPickerController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(QDir(picker->rootList()->folder()), QDir(core::picturesDirectory()));
    ASSERT_NO_FATAL_FAILURE(pick(picker, "quarters.jpg"));
    auto *crop = shownOnTop<StandInCrop>(picker);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->image.size(), QSize(1600, 1200));
    ASSERT_TRUE(userinput::tap(crop->crop));
    auto *dub = shownOnTop<PhotoDubViewController>(picker);
    ASSERT_NE(dub, nullptr);
    EXPECT_EQ(dub->image.size(), QSize(512, 512));

    // Record 2 s; the movie loads as the new source and the picker goes.
    RecordedSpan span;
    // The recording runs inside awaitSourceLoad, and the test requires it to report true.
    const std::optional<bool> loaded
        = awaitSourceLoad(host.screen, [&] { recordOverPhoto(dub, 2.0, &span); });
    ASSERT_EQ(loaded, std::optional<bool>(true));
    EXPECT_TRUE(
        testsupport::runEventsUntil([&] { return !host.screen->presentedViewController(); }));
    // The test reads oaname(2) as the finished movie and oaname(0) as the recorded sound.
    const QString movie = PhotoDubViewController::oaname(2);
    EXPECT_EQ(host.screen->asset()->path(), movie);
    // Loading the dubbed movie must leave the main screen's cmdlist empty.
    EXPECT_TRUE(host.screen->cmd()->cmdlist.empty());
    EXPECT_EQ(testsupport::probedPictureSize(movie), QSize(512, 512));
    // The probed format duration is a string in the JSON. It must lie within 0.2 s of the recorded
    // span.
    EXPECT_TRUE(lastsWithin(testsupport::probe(movie)
                                .value("format")
                                .toObject()
                                .value("duration")
                                .toString()
                                .toDouble(),
        span, 0.2));
    const QStringList recorded
        = testsupport::soundPacketChecksums(PhotoDubViewController::oaname(0));
    EXPECT_FALSE(recorded.isEmpty());
    // Identical packet checksums mean the movie carries the recorded sound's packets unchanged,
    // not re-encoded.
    EXPECT_EQ(testsupport::soundPacketChecksums(movie), recorded);
    EXPECT_TRUE(testsupport::showsFourQuarters(testsupport::firstFrame(movie, QSize(512, 512))));
    // The main screen shows the photo.
    EXPECT_TRUE(testsupport::showsFourQuarters(host.playedUntil(testsupport::showsFourQuarters)));
}

TEST_F(PhotoPath, ALargeCropReachesTheDubbingScreenAtMost1024OnItsLongSide)
{
    cropTo(QSize(2000, 1500));
    ASSERT_TRUE(testsupport::fourQuarters(QSize(400, 300)).save(picture("small.png")));
    ui::PhotoPickerController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_NO_FATAL_FAILURE(pick(picker, "small.png"));
    auto *crop = shownOnTop<StandInCrop>(picker);
    ASSERT_NE(crop, nullptr);
    ASSERT_TRUE(userinput::tap(crop->crop));
    auto *dub = shownOnTop<PhotoDubViewController>(picker);
    ASSERT_NE(dub, nullptr);
    EXPECT_EQ(dub->image.size(), QSize(1024, 768));
    EXPECT_TRUE(testsupport::showsFourQuarters(dub->image));
}

TEST_F(PhotoPath, CancellingTheCropGoesBackToThePickerAndChangesNothing)
{
    // Captured before anything happens, so the last check shows that cancelling leaves the main
    // screen's asset untouched.
    const auto source = host.screen->asset();
    ASSERT_TRUE(testsupport::fourQuarters(QSize(64, 48)).save(picture("tiny.png")));
    ui::PhotoPickerController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_NO_FATAL_FAILURE(pick(picker, "tiny.png"));
    auto *crop = shownOnTop<StandInCrop>(picker);
    ASSERT_NE(crop, nullptr);
    ASSERT_TRUE(userinput::tap(crop->cancel));
    // After the cancel, the picker's own root list must be back on top.
    EXPECT_EQ(shownOnTop<ui::PhotoPickerListController>(picker), picker->rootList());
    EXPECT_EQ(host.screen->asset(), source);
}

TEST_F(PhotoPath, APhotoThatCannotBeReadIsRefusedBeforeTheCropScreen)
{
    // True only when the file opens and every byte is written.
    const auto writeBytes = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QString unreadable = QStringLiteral("This photo cannot be opened.");
    const QString thin = QStringLiteral("This photo is too narrow to make a movie of.");
    // Each case writes a bad picture under its name and gives the alert message expected when it
    // is picked.
    struct Case {
        const char *name;
        std::function<bool(const QString &path)> write;
        QString message;
    } cases[] = {
        {"cut.jpg",
            [&](const QString &path) {
                // The JPEG is encoded into memory and only its first half is written, leaving a
                // truncated file.
                QByteArray whole;
                QBuffer buffer(&whole);
                buffer.open(QIODevice::WriteOnly);
                testsupport::fourQuarters(QSize(320, 240)).save(&buffer, "JPEG", 90);
                return writeBytes(path, whole.left(whole.size() / 2));
            },
            unreadable},
        {"text.png", [&](const QString &path) { return writeBytes(path, "not a picture\n"); },
            unreadable},
        {"wide.png",
            [](const QString &path) { return QImage(16385, 2, QImage::Format_RGB32).save(path); },
            unreadable},
        // Pictures too thin to give a movie of at least 2 x 2 pixels.
        {"line.png",
            [](const QString &path) { return QImage(16384, 1, QImage::Format_RGB32).save(path); },
            thin},
        {"sliver.png",
            [](const QString &path) { return QImage(2, 3000, QImage::Format_RGB32).save(path); },
            thin},
    };
    // Each case runs the whole path from the main screen, so it ends by closing the picker and
    // waiting until nothing is presented.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.write(picture(c.name)));
        ui::PhotoPickerController *picker = openPicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_NO_FATAL_FAILURE(pick(picker, c.name));
        ASSERT_TRUE(testsupport::runEventsUntil([this] { return alert() != nullptr; }));
        EXPECT_EQ(alert()->title(), QStringLiteral("Photo"));
        EXPECT_EQ(alert()->message(), c.message);
        // The refusal must come while the picker's root list is still on top.
        EXPECT_EQ(picker->topViewController(), picker->rootList()) << "no crop screen opened";
        // Dismisses the alert so the picker's left bar item can be reached.
        ASSERT_TRUE(userinput::tap(alert()->button(0)));
        ASSERT_TRUE(tapBarItem(
            picker->navigationBar(), picker->rootList()->navigationItem()->leftBarButtonItem()));
        ASSERT_TRUE(testsupport::runEventsUntil(
            [this] { return !host.screen->presentedViewController(); }));
        // Removed so the next case's picker lists only its own bad picture besides earlier
        // fixtures.
        QFile::remove(picture(c.name));
    }
}
