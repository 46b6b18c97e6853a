/*
 * Tests the main screen's share flow from the share sheet to the file, album, URL or form it ends
 * in. Each ShareTest case picks a target with choose(), runs the event loop until the export or
 * its alert is over, and then checks the temporary folder, the album, the HUD, the alerts and what
 * was handed on. Settings such as UserDefaults, the album writer and the storage provider are
 * process-wide, so each case inside a loop sets everything it depends on before it calls choose().
 */
#include "editor/CaptureViewController.h"
#include "editor/ProgressHUD.h"
#include "engine/EditCmd.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"
#include "platform/core/StorageSpace.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/Asset.h"
#include "platform/media/ExportSession.h"
#include "platform/media/ImageGenerator.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlbumWriter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/HudView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHud.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/ShareFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Binary units. Example: 1 GiB + 200 MiB of free space leaves exactly 1 GiB once the 200 MiB
// reserve is taken off, which shows as "1.00 GB".
constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kGiB = 1024 * kMiB;

// An album that refuses every video with one error code.
class RefusingAlbum : public ui::AlbumWriter {
public:
    // An AlbumWriter whose save always fails with `code`, so the screen's error branch for each
    // code can be reached without a real album.
    explicit RefusingAlbum(int code)
        : m_code(code)
    {
    }
    // Reports the result on the main queue, not inside the call, so the screen receives the
    // refusal later in the event loop, as it would from a real album.
    void writeVideoAtPathToSavedPhotosAlbum(const QString &, Completion completion) override
    {
        // Copies `m_code` into the lambda, so the queued task does not depend on this object still
        // existing.
        core::mainQueue().async([completion, code = m_code] {
            completion({{}, code, QStringLiteral("refused")});
        });
    }

private:
    int m_code;
};

// A colour edit with saturation -1, which turns the red source grey in the saved copy.
std::shared_ptr<EditCmd> greyCommand()
{
    auto command = std::make_shared<EditCmd>();
    command->cmdtype = EditCmd::kColor;
    command->cp.sat = -1; // no colour left
    return command;
}

// Decodes the frame at `seconds` with a timescale of 600; 0.5 s is 300 units.
QImage frameAt(const QString &path, double seconds)
{
    media::ImageGenerator generator(media::Asset::fromFile(path));
    return generator.copyCGImageAtTime(core::MediaTime::fromSeconds(seconds, 600));
}

} // namespace

TEST_F(ShareTest, PhotosSavesOneColourEditedCopyAndKeepsOneExport)
{
    screen->doCmd(greyCommand());
    // Working files of earlier runs: the ones named "out" and more go before an export.
    struct Planted {
        const char *name;
        bool kept;
    } planted[] = {{"out_2000-01-01-00-00-00.mp4", false}, {"out.wav", false},
        {"output.jpg", false}, {"outx", true}, {"out", true}, {"my_out.mp4", true}};
    // Opening a missing file for writing creates it empty, which is all the cleanup looks at.
    for (const Planted &p : planted) {
        QFile file(QDir(temporary()).filePath(p.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Taken before the export, so the saved copy can be found later as the one new album entry.
    const QStringList albumBefore = entries(core::albumDirectory());

    choose(kPhotos);
    EXPECT_EQ(screen->tempshare(), 1);
    ui::HudView *hud = ProgressHUD::sharedHUD();
    EXPECT_TRUE(hud->isShown());
    EXPECT_EQ(hud->mode(), ui::HudView::Mode::DeterminateHorizontalBar);
    EXPECT_EQ(hud->labelText(), QStringLiteral("Rendering..."));
    // The render and the album write both go through the event loop, so the loop runs for up to 60
    // s until the status text appears.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [] { return ui::StatusHud::status() == QStringLiteral("Saved to Photo Album"); }, 60000));
    EXPECT_TRUE(ui::StatusHud::isVisible());
    EXPECT_FALSE(hud->isShown());

    for (const Planted &p : planted)
        EXPECT_EQ(QFile::exists(QDir(temporary()).filePath(p.name)), p.kept) << p.name;
    // Only the export of this run may remain, named with its date and time.
    const QStringList exports = entries(temporary(), "out_*");
    ASSERT_EQ(exports.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^out_\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.mp4$)")
                    .match(exports.first())
                    .hasMatch())
        << exports.first().toStdString();
    EXPECT_EQ(QDir(temporary()).filePath(exports.first()), screen->outmp4());
    const QStringList album = entries(core::albumDirectory());
    ASSERT_EQ(album.size(), albumBefore.size() + 1);

    // The source is pure red; the saved copy has lost its colour.
    const QColor source = frameAt(testsupport::solidColour("red"), 0.5).pixelColor(32, 24);
    ASSERT_GT(source.red() - source.green(), 150);
    QString saved;
    for (const QString &name : album)
        if (!albumBefore.contains(name))
            saved = QDir(core::albumDirectory()).filePath(name);
    const QColor copy = frameAt(saved, 0.5).pixelColor(32, 24);
    EXPECT_LT(std::abs(copy.red() - copy.green()), 16) << copy.name().toStdString();
    EXPECT_LT(std::abs(copy.red() - copy.blue()), 16) << copy.name().toStdString();
    // Rules out a black frame, which would also pass the two channel-difference checks.
    EXPECT_GT(copy.red(), 40);

    // A second export replaces the first in the temporary folder; the album keeps both. The
    // notice covers the screen until it goes by itself.
    ASSERT_TRUE(testsupport::runEventsUntil([] { return !ui::StatusHud::isVisible(); }));
    // A second Photos export must delete the first export file but add a second album entry.
    choose(kPhotos);
    ASSERT_TRUE(exportEnded());
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return entries(core::albumDirectory()).size() == album.size() + 1; }, 20000));
    EXPECT_EQ(entries(temporary(), "out_*"), QStringList({QFileInfo(screen->outmp4()).fileName()}));
}

TEST_F(ShareTest, TheStoredQualityPicksThePreset)
{
    // An empty `dim1` means the key is removed. The value 3 is outside the 0 to 2 range and gets
    // the same preset as no key.
    struct Case {
        std::optional<int> dim1;
        QString preset;
    } cases[] = {
        {std::nullopt, media::ExportPreset::HighestQuality},
        {0, media::ExportPreset::HighestQuality},
        {1, media::ExportPreset::MediumQuality},
        {2, media::ExportPreset::LowQuality},
        {3, media::ExportPreset::HighestQuality},
    };
    // A 640-pixel-wide clip, so the low preset shows up as a narrower 480-pixel export while the
    // other presets keep 640.
    load(testsupport::sizedClip(640, 360));
    for (const Case &c : cases) {
        if (c.dim1)
            core::UserDefaults::standard().setInteger("dim1", *c.dim1);
        else
            core::UserDefaults::standard().removeKey("dim1");
        // More ends in the "Extend application" alert because no application takes videos.
        // alertText() taps OK, so the next case starts with no alert open.
        choose(kMore);
        ASSERT_TRUE(exportEnded());
        EXPECT_EQ(screen->exportSession()->presetName(), c.preset);
        const QJsonObject video
            = testsupport::probe(screen->outmp4())["streams"].toArray()[0].toObject();
        const bool low = c.preset == media::ExportPreset::LowQuality;
        EXPECT_EQ(video["width"].toInt(), low ? 480 : 640) << c.preset.toStdString();
        // No application takes videos here.
        EXPECT_EQ(alertText(), "Error | Extend application is not available! | OK");
    }
}

TEST_F(ShareTest, AlbumFailuresSayWhyAndGoNoFurther)
{
    // `blocker` is a plain file, so "blocker/Album" cannot be made a directory and the album write
    // fails with "Not a directory".
    QTemporaryDir work;
    QFile blocker(work.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString privacy = QStringLiteral(
        "Video | Cannot save to photo album, please configure [Set]->[Privacy]->[Photo] | OK");
    struct Case {
        std::shared_ptr<ui::AlbumWriter> writer;
        int target;
        QString alert;
    } cases[] = {
        {std::make_shared<RefusingAlbum>(ui::AlbumWriter::kAccessUserDenied), kPhotos, privacy},
        {std::make_shared<RefusingAlbum>(ui::AlbumWriter::kAccessGloballyDenied), kInstagram,
            privacy},
        {std::make_shared<RefusingAlbum>(ui::AlbumWriter::kAccessUserDenied), kInstagram, privacy},
        {std::make_shared<ui::AlbumWriter>(work.filePath("blocker/Album")), kPhotos,
            "Video | Cannot save to photo album, error message:Not a directory | OK"},
    };
    for (const Case &c : cases) {
        // The writer is swapped for each case; Instagram also saves to the album first, so it
        // meets the same refusals.
        screen->setAlbumWriter(c.writer);
        ui::StatusHud::dismiss();
        choose(c.target);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_FALSE(ui::StatusHud::isVisible());
    }
    // No Instagram URL may be opened after a failed save.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ShareTest, AFailedOrCancelledExportReachesNoTarget)
{
    const QStringList albumBefore = entries(core::albumDirectory());
    const QString failed = "Video | Cannot export video, the export failed. | OK";

    // Without a private working folder the export does not start: the one asked for is a link
    // and no fresh one can be made in place of it.
    {
        QTemporaryDir work;
        // Makes the requested working folder a symbolic link, which the export refuses. TMPDIR
        // points at a missing path, so no fresh folder can be made either.
        ASSERT_TRUE(QFile::link(work.path(), work.filePath("link")));
        const QByteArray folder = qgetenv("REELHUE_TMPDIR");
        const QByteArray system = qgetenv("TMPDIR");
        testenv::replace("REELHUE_TMPDIR", QFile::encodeName(work.filePath("link")));
        testenv::replace("TMPDIR", QFile::encodeName(work.filePath("missing")));
        choose(kPhotos);
        // The alert is read before the environment is put back, and the put-back happens before
        // any check, so later cases run with the usual folders.
        const QString alert = alertText();
        testenv::replace("REELHUE_TMPDIR", folder);
        testenv::replace("TMPDIR", system);
        EXPECT_EQ(alert, failed);
        EXPECT_EQ(screen->exportSession(), nullptr);
    }

    load(testsupport::barsWithTone());
    // Each target cancels right after choose(), with no events run in between. Each must report
    // the same failure and reach neither the album, any URL nor the Vine form.
    for (int target : {kVine, kPhotos, kInstagram, kMore}) {
        choose(target);
        screen->exportSession()->cancelExport();
        EXPECT_EQ(alertText(), failed) << target;
        EXPECT_EQ(screen->exportSession()->status(), media::ExportSession::Status::Cancelled);
    }
    EXPECT_TRUE(entries(temporary(), "out_*").isEmpty());
    EXPECT_EQ(entries(core::albumDirectory()), albumBefore);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(vineForms.isEmpty());
    EXPECT_FALSE(ui::StatusHud::isVisible());
}

TEST_F(ShareTest, AVideoWithoutPicturesCannotBeShared)
{
    // A clip with sound only, so the share is refused before any export session is made.
    screen->initdefault(testsupport::toneOnly());
    choose(kPhotos);
    EXPECT_EQ(alertText(), "Video | This video has no pictures to share. | OK");
    EXPECT_EQ(screen->exportSession(), nullptr);
    EXPECT_TRUE(entries(temporary(), "out_*").isEmpty());
}

TEST_F(ShareTest, InstagramGetsTheSavedVideoAndTheCaptionAsQueryValues)
{
    QTemporaryDir work;
    // Space, "&", "#" and "?" all have meaning in a URL. The path must survive encoding into
    // AssetPath and decode back to exactly this folder.
    const QString album = work.filePath("A & B #1?");
    screen->setAlbumWriter(std::make_shared<ui::AlbumWriter>(album));
    choose(kInstagram);
    // The URL is opened only after the export and the album save, so the loop runs for up to 60 s.
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !opened.isEmpty(); }, 60000));
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("instagram"));
    EXPECT_EQ(url.host(), QStringLiteral("library"));
    const QUrlQuery query(url);
    // Exactly two items: no stray parameter may be split off by an unencoded "&" or "#".
    EXPECT_EQ(query.queryItems().size(), 2);
    const QUrl asset(query.queryItemValue("AssetPath", QUrl::FullyDecoded));
    EXPECT_EQ(
        asset, QUrl::fromLocalFile(QDir(album).filePath(QFileInfo(screen->outmp4()).fileName())));
    EXPECT_TRUE(QFile::exists(asset.toLocalFile()));
    EXPECT_EQ(
        query.queryItemValue("InstagramCaption", QUrl::FullyDecoded), QStringLiteral("#Reelhue"));
}

TEST_F(ShareTest, MailOffersTheExportAsVideoMp4)
{
    // A non-empty handler name makes mail available, and the composer is offered after the export.
    ui::MailComposeViewController::setMailHandlerLookup(
        [] { return QStringLiteral("mail.desktop"); });
    choose(kEmail);
    ASSERT_TRUE(exportEnded());
    auto *composer
        = qobject_cast<ui::MailComposeViewController *>(screen->presentedViewController());
    ASSERT_NE(composer, nullptr);
    const ui::MailComposeViewController::Message message = composer->message();
    EXPECT_TRUE(message.to.isEmpty());
    EXPECT_TRUE(message.subject.isEmpty());
    EXPECT_TRUE(message.body.isEmpty());
    ASSERT_EQ(message.attachments.size(), 1);
    EXPECT_EQ(message.attachments[0].path, screen->outmp4());
    EXPECT_EQ(message.attachments[0].mimeType, QStringLiteral("video/mp4"));
    EXPECT_EQ(message.attachments[0].fileName, QStringLiteral("video.mp4"));
    EXPECT_EQ(composer->modalTransitionStyle(), ui::ViewController::TransitionStyle::CrossDissolve);
    ASSERT_TRUE(userinput::tap(composer->view()->findChild<QPushButton *>("cancel")));
    // Tapping Cancel must dismiss the composer from the screen.
    EXPECT_TRUE(testsupport::runEventsUntil([this] { return !screen->presentedViewController(); }));

    // Without a mail handler nothing comes up after the export.
    ui::MailComposeViewController::setMailHandlerLookup([] { return QString(); });
    choose(kEmail);
    ASSERT_TRUE(exportEnded());
    // Gives a late presentation 50 ms to appear before checking that nothing was presented.
    testsupport::runEventsFor(50);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ShareTest, TheSheetOffersSixTargetsWithWechatForSimplifiedChinese)
{
    // Reports 1 GiB + 200 MiB free, so the title reads 1.00 GB after the reserve.
    core::setStorageSpaceProvider([](const QString &) {
        return core::StorageSpace{kGiB + 200 * kMiB, 0};
    });
    struct Case {
        QString language;
        QString first;
    } cases[] = {{"zh-Hans-CN", "Wechat"}, {"zh-Hant-TW", "Vine"}, {"en-GB", "Vine"}};
    for (const Case &c : cases) {
        core::UserDefaults::standard().setStringList("AppleLanguages", {c.language});
        ASSERT_TRUE(tapBarItem(screen->bar(), screen->bar()->topItem()->rightBarButtonItem()));
        ui::ActionSheet *sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        QStringList titles;
        for (int i = 0; i < sheet->itemCount(); ++i)
            titles << sheet->itemButton(i)->text();
        EXPECT_EQ(
            titles, QStringList({c.first, "Instagram", "Facebook", "Email", "Photos", "More"}))
            << c.language.toStdString();
        const QLabel *title = sheet->findChild<QLabel *>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Save to\n(1.00 GB storage free)"));
        ASSERT_TRUE(userinput::tap(sheet->cancelButton()));
        // Waits until the sheet has closed, so openSheet() in the next case finds the new sheet.
        testsupport::runEventsUntil([] { return !openSheet(); });
    }
    // Under Simplified Chinese the first item opens the open-in menu, not the square export.
    core::UserDefaults::standard().setStringList("AppleLanguages", {"zh-Hans"});
    // Under zh-Hans the first slot exports normally, then hits the same "Extend application" alert
    // as More and writes no poster.
    choose(kVine);
    EXPECT_EQ(alertText(), "Error | Extend application is not available! | OK");
    EXPECT_EQ(screen->exportSession()->status(), media::ExportSession::Status::Completed);
    EXPECT_FALSE(QFile::exists(QDir(temporary()).filePath("output.jpg")));
}

TEST(ShareSpace, FreeSpaceKeepsTwoHundredMebibytesBack)
{
    struct Case {
        qint64 available;
        QString text;
    } cases[] = {
        {0, "0.00 MB"},
        {150 * kMiB, "0.00 MB"},
        {200 * kMiB + 512 * kMiB, "512.00 MB"},
        {200 * kMiB + kGiB, "1.00 GB"},
        {200 * kMiB + kGiB - 1, "1024.00 MB"},
        {200 * kMiB + 5 * kGiB + kGiB / 4, "5.25 GB"},
    };
    // The 200 MiB reserve is taken off before the number is formatted. 150 MiB gives "0.00 MB",
    // not a negative value. 200 MiB + 1 GiB - 1 stays one byte under 1 GiB, so it stays in MB and
    // rounds to "1024.00 MB".
    for (const Case &c : cases) {
        core::setStorageSpaceProvider([&c](const QString &) {
            return core::StorageSpace{c.available, 64 * kGiB};
        });
        EXPECT_EQ(CaptureViewController::freeDiskSpace(), c.text) << c.available;
        // The total is shown without the reserve subtracted.
        EXPECT_EQ(CaptureViewController::totalDiskSpace(), QStringLiteral("64.00 GB"));
    }
    core::setStorageSpaceProvider({});
}
