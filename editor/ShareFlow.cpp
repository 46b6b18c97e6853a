/*
 * Shows a sheet of share targets titled with the free disk space. For the tapped index it has the
 * export flow write the video, and the export's completion hands the output file to that target.
 * Album saves go through an album writer, made on first use unless one was set. Its result reaches
 * the alerts or the caller's completion only while the main screen still exists, which a QPointer
 * checks. The Instagram hand-off needs the album's asset URL, so it saves to the album before
 * opening its URL.
 */
#include "editor/ShareFlow.h"

#include "editor/EditorLog.h"
#include "editor/ExportFlow.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/ShareSheetItems.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"
#include "platform/core/StorageSpace.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/ImageGenerator.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlbumWriter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/StatusHud.h"
#include "platform/ui/UrlOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Kept free on the disk; only what lies beyond it is offered for saving.
constexpr qint64 kReservedBytes = 209715200;
constexpr double kGiB = 1073741824.0;
constexpr double kMiB = 1048576.0;

// The one hashtag the Instagram hand-off carries.
const QString kInstagramCaption = QStringLiteral("#Reelhue");

} // namespace

ShareFlow::ShareFlow(
    MainScreen &screen, MainScreenFlows &flows, MainScreenFactories::VinePostForm vinePostForm)
    : m_screen(screen)
    , m_flows(flows)
    , m_vinePostForm(std::move(vinePostForm))
{
}

ShareFlow::~ShareFlow() = default;

void ShareFlow::share()
{
    m_screen.pausePlayer();
    // The title reads e.g. "Save to\n(1.46 GB storage free)", with both phrases taken through the
    // string table.
    const QString title
        = QStringLiteral("%1\n(%2 %3)")
              .arg(core::localizedString(QStringLiteral("Save to")), freeDiskSpace(),
                  core::localizedString(QStringLiteral("storage free")));
    auto *sheet = new ui::ActionSheet(title, core::localizedString(QStringLiteral("Cancel")));
    // Items go in the order of shareSheetItems, so the sheet's indices match the cases of
    // didClickOnImageIndex.
    for (const ShareSheetItem &item : shareSheetItems(prefersSimplifiedChinese()))
        sheet->addItem(item.title, ui::imageNamed(item.icon));
    m_screen.showSheet(sheet);
}

void ShareFlow::didClickOnImageIndex(int index)
{
    // The quality is read from the user defaults under "dim1" on every tap, so a change to it
    // applies to the next share.
    const int quality = core::UserDefaults::standard().integerForKey(QStringLiteral("dim1"));
    // WeChat takes Vine's place and goes through the open-in menu.
    if (index == 0 && prefersSimplifiedChinese())
        index = 2;
    switch (index) {
    case 0:
        // Vine gets a square 480 x 480 export with length 6; its poster and form follow once the
        // export completes.
        m_flows.exportFlow().saveVideoAs2_length_quality_complete(
            core::Size{480, 480}, 6, quality, [this](int, const QString &) { shareToVine(); });
        break;
    case 1:
        saveAlbum3_quality(
            [this](const QUrl &assetURL, int) {
                // An empty asset URL gets the storage alert instead of the Instagram hand-off.
                if (assetURL.isEmpty())
                    showVideoAlert(
                        QStringLiteral("Cannot export video, the storage is not enough."));
                else
                    loadCameraRollAssetToInstagram_andMessage(assetURL, kInstagramCaption);
            },
            quality);
        break;
    case 2:
    // Facebook and More both get a full export (size 0 x 0, length 0) followed by the open-in
    // menu, and so does index 0 in Simplified Chinese.
    case 5:
        m_flows.exportFlow().saveVideoAs2_length_quality_complete(
            core::Size{0, 0}, 0, quality, [this](int, const QString &) { showOpenInMenu(); });
        break;
    case 3:
        m_flows.exportFlow().saveVideoAs2_length_quality_complete(
            core::Size{0, 0}, 0, quality, [this](int, const QString &) { composeMail(); });
        break;
    case 4:
        saveAlbum3_quality([this](const QUrl &assetURL, int) { savedToAlbum(assetURL); }, quality);
        break;
    default:
        break;
    }
}

void ShareFlow::saveAlbum3_quality(AlbumCompletion completion, int quality)
{
    // outmp4 is read inside the completion, after the export has written the file.
    m_flows.exportFlow().saveVideoAs2_length_quality_complete(core::Size{0, 0}, 0, quality,
        [this, completion = std::move(completion)](
            int, const QString &) { save_complete(m_flows.exportFlow().outmp4(), completion); });
}

void ShareFlow::setAlbumWriter(std::shared_ptr<ui::AlbumWriter> writer)
{
    m_albumWriter = std::move(writer);
}

void ShareFlow::save_complete(const QString &path, AlbumCompletion completion)
{
    // A writer given through setAlbumWriter is kept; otherwise one is made here once and reused
    // for later saves.
    if (!m_albumWriter)
        m_albumWriter = std::make_shared<ui::AlbumWriter>();
    QPointer<MainScreen> screen(&m_screen);
    m_albumWriter->writeVideoAtPathToSavedPhotosAlbum(
        path, [screen, completion = std::move(completion)](const ui::AlbumWriter::Result &result) {
            // A result that arrives after the main screen is gone is dropped, completion included.
            if (!screen)
                return;
            // Both denial codes get the privacy settings message, and any other failure shows the
            // writer's description. Only a success calls the completion, with 0 as its second
            // argument.
            if (result.errorCode == ui::AlbumWriter::kAccessUserDenied
                || result.errorCode == ui::AlbumWriter::kAccessGloballyDenied)
                showVideoAlert(QStringLiteral(
                    "Cannot save to photo album, please configure [Set]->[Privacy]->[Photo]"));
            else if (!result.succeeded())
                showVideoAlert(QStringLiteral("Cannot save to photo album, error message:%1")
                                   .arg(result.localizedDescription));
            else if (completion)
                completion(result.assetURL, 0);
        });
}

void ShareFlow::savedToAlbum(const QUrl &assetURL)
{
    if (assetURL.isEmpty()) {
        showVideoAlert(QStringLiteral("Cannot save to photo album, the storage is not enough."));
        return;
    }
    // The HUD's Saving status turns at once to the success message, with 0.5 as its delay. The
    // rating prompt is asked 700 ms later on the main queue.
    ui::StatusHud::showWithStatus(core::localizedString(QStringLiteral("Saving")), false);
    ui::StatusHud::dismissWithSuccess(
        core::localizedString(QStringLiteral("Saved to Photo Album")), 0.5);
    core::after(std::chrono::milliseconds(700), core::mainQueue(),
        [] { ui::RatingPrompt::shared().promptIfDue(); });
}

QImage ShareFlow::getVideoImage(const QString &path)
{
    const std::shared_ptr<media::Asset> asset = media::Asset::fromFile(path);
    media::ImageGenerator generator(asset);
    generator.setAppliesPreferredTrackTransform(true);
    generator.setMaximumSize(core::Size{480, 480});
    // At 1 s, or at the middle of a clip that ends by then: a clip of exactly 1 s has no
    // picture at its end.
    const double seconds = asset->duration().seconds();
    // At timescale 600, {600, 600} is 1 s, and a 0.8 s clip is shot at 0.4 s.
    const core::MediaTime at
        = seconds <= 1 ? core::MediaTime::fromSeconds(seconds / 2, 600) : core::MediaTime{600, 600};
    return generator.copyCGImageAtTime(at);
}

void ShareFlow::shareToVine()
{
    const QString video = m_flows.exportFlow().outmp4();
    const QImage poster = getVideoImage(video);
    // QSaveFile writes to a temporary file and replaces output.jpg only at commit, so a failed
    // write leaves any earlier poster whole.
    QSaveFile file(QDir(core::temporaryDirectory()).filePath(QStringLiteral("output.jpg")));
    // Without its poster the post cannot go through: the user hears so now rather than after
    // filling in the form.
    if (poster.isNull() || !file.open(QIODevice::WriteOnly) || !poster.save(&file, "JPEG", 85)
        || !file.commit()) {
        qCWarning(lcEditor) << "cannot write the poster" << file.fileName() << file.errorString();
        showExportFailedAlert();
        return;
    }
    // With no post form from the factories, the poster is written and nothing more happens.
    if (m_vinePostForm)
        m_vinePostForm(video, file.fileName());
}

void ShareFlow::loadCameraRollAssetToInstagram_andMessage(
    const QUrl &assetURL, const QString &caption)
{
    // Both go in as query values, so '&', '#' or '?' in either cannot split the URL.
    const QString assetPath
        = QString::fromLatin1(QUrl::toPercentEncoding(assetURL.toString(QUrl::FullyEncoded)));
    const QString encodedCaption = QString::fromLatin1(QUrl::toPercentEncoding(caption));
    // With StrictMode, QUrl checks the built string; a caption such as "#tag" goes in as "%23tag".
    ui::UrlOpener::openURL(
        QUrl(QStringLiteral("instagram://library?AssetPath=%1&InstagramCaption=%2")
                 .arg(assetPath, encodedCaption),
            QUrl::StrictMode));
}

void ShareFlow::composeMail()
{
    // When the device cannot send mail, the tap does nothing and no alert is shown.
    if (!ui::MailComposeViewController::canSendMail())
        return;
    auto *composer = new ui::MailComposeViewController;
    QPointer<MainScreen> screen(&m_screen);
    // The handler runs only while the main screen exists, and then dismisses the composer through
    // it.
    composer->setResultHandler(
        [screen, this](ui::MailComposeViewController *controller,
            ui::MailComposeViewController::Result result, const QString &error) {
            if (screen)
                mailComposeController_didFinishWithResult_error(controller, result, error);
        });
    // Recipients, subject and body start empty, and the exported file is attached under the name
    // video.mp4.
    composer->setToRecipients({});
    composer->setSubject(QString());
    composer->setMessageBody(QString());
    composer->setModalTransitionStyle(ui::ViewController::TransitionStyle::CrossDissolve);
    composer->addAttachment(
        m_flows.exportFlow().outmp4(), QStringLiteral("video/mp4"), QStringLiteral("video.mp4"));
    core::consoleLog(
        QStringLiteral("data=%1").arg(QFileInfo(m_flows.exportFlow().outmp4()).size()));
    m_screen.presentViewController(composer, true);
}

void ShareFlow::mailComposeController_didFinishWithResult_error(
    ui::MailComposeViewController *, ui::MailComposeViewController::Result, const QString &)
{
    m_screen.dismissViewController(true);
}

void ShareFlow::showOpenInMenu()
{
    // An open-in controller from an earlier tap is closed without animation and deleted later
    // before a new one replaces it. m_dict is a QPointer, so a controller already deleted with the
    // screen reads as null.
    if (m_dict) {
        m_dict->dismissMenu(false);
        m_dict->deleteLater();
    }
    m_dict = new ui::DocumentInteractionController(
        QUrl::fromLocalFile(m_flows.exportFlow().outmp4()), &m_screen);
    // presentOpenInMenu returns false when no application can take the file, and that case gets
    // the alert.
    if (!m_dict->presentOpenInMenu(m_screen.view()->rect(), m_screen.view(), true))
        ui::AlertView::showMessage(QStringLiteral("Error"),
            QStringLiteral("Extend application is not available!"), QStringLiteral("OK"));
}

QString ShareFlow::freeDiskSpace()
{
    const core::StorageSpace space = core::storageSpace(core::temporaryDirectory());
    // Clamped at zero: 100 MiB free shows "0.00 MB", while 1 GiB plus 200 MiB free shows "1.00
    // GB".
    return memoryFormatter(std::max<qint64>(0, space.available - kReservedBytes));
}

QString ShareFlow::totalDiskSpace()
{
    return memoryFormatter(core::storageSpace(core::temporaryDirectory()).total);
}

QString ShareFlow::memoryFormatter(int64_t bytes)
{
    // The unit switches at exactly 1 GiB: 1572864000 bytes gives "1.46 GB", and 524288000 gives
    // "500.00 MB".
    if (double(bytes) / kGiB >= 1)
        return QString::asprintf("%.2f GB", double(bytes) / kGiB);
    return QString::asprintf("%.2f MB", double(bytes) / kMiB);
}
