#include "editor/CaptureViewController.h"

#include "editor/ProgressHUD.h"
#include "editor/ShareSheetItems.h"
#include "engine/OverCache.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"
#include "platform/core/StorageSpace.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/ExportSession.h"
#include "platform/media/ImageGenerator.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlbumWriter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/HudView.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/StatusHud.h"
#include "platform/ui/UrlOpener.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace {

// Kept free on the disk; only what lies beyond it is offered for saving.
constexpr qint64 kReservedBytes = 209715200;
constexpr double kGiB = 1073741824.0;
constexpr double kMiB = 1048576.0;

const QString kExportFailed = QStringLiteral("Cannot export video, the export failed.");

// The one hashtag the Instagram hand-off carries.
const QString kInstagramCaption = QStringLiteral("#Reelhue");

QString presetForQuality(int quality)
{
    switch (quality) {
    case 1:
        return media::ExportPreset::MediumQuality;
    case 2:
        return media::ExportPreset::LowQuality;
    default:
        return media::ExportPreset::HighestQuality;
    }
}

} // namespace

void CaptureViewController::share()
{
    pausePlayer();
    m_tempshare = 1;
    const QString title
        = QStringLiteral("%1\n(%2 %3)")
              .arg(core::localizedString(QStringLiteral("Save to")), freeDiskSpace(),
                  core::localizedString(QStringLiteral("storage free")));
    auto *sheet = new ui::ActionSheet(title, core::localizedString(QStringLiteral("Cancel")));
    for (const ShareSheetItem &item : shareSheetItems(prefersSimplifiedChinese()))
        sheet->addItem(item.title, ui::imageNamed(item.icon));
    showSheet(sheet);
}

void CaptureViewController::shareToTarget(int index)
{
    const int quality = core::UserDefaults::standard().integerForKey(QStringLiteral("dim1"));
    // WeChat takes Vine's place and goes through the open-in menu.
    if (index == 0 && prefersSimplifiedChinese())
        index = 2;
    switch (index) {
    case 0:
        saveVideoAs2_length_quality_complete(
            core::Size{480, 480}, 6, quality, [this](int, const QString &) { shareToVine(); });
        break;
    case 1:
        saveAlbum3_quality(
            [this](const QUrl &assetURL, int) {
                if (assetURL.isEmpty())
                    showVideoAlert(
                        QStringLiteral("Cannot export video, the storage is not enough."));
                else
                    loadCameraRollAssetToInstagram_andMessage(assetURL, kInstagramCaption);
            },
            quality);
        break;
    case 2:
    case 5:
        saveVideoAs2_length_quality_complete(
            core::Size{0, 0}, 0, quality, [this](int, const QString &) { showOpenInMenu(); });
        break;
    case 3:
        saveVideoAs2_length_quality_complete(
            core::Size{0, 0}, 0, quality, [this](int, const QString &) { composeMail(); });
        break;
    case 4:
        saveAlbum3_quality([this](const QUrl &assetURL, int) { savedToAlbum(assetURL); }, quality);
        break;
    default:
        break;
    }
}

void CaptureViewController::saveVideoAs2_length_quality_complete(
    core::Size size, float length, int quality, ExportCompletion completion)
{
    // Without pictures there is nothing a share target could take.
    if (!m_asset || m_asset->tracksWithMediaType(media::MediaType::Video).empty()) {
        showVideoAlert(QStringLiteral("This video has no pictures to share."));
        return;
    }
    // Without the private working folder the export would land in the root folder.
    const QString folder = core::temporaryDirectory();
    if (folder.isEmpty()) {
        showVideoAlert(kExportFailed);
        return;
    }
    removeOutFile();
    const QString time
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    m_outmp4 = QStringLiteral("%1/out_%2.mp4").arg(folder, time);
    // The GL view would draw the export's frames: its hook waits until the export ends.
    OverCache::sharedCache()->doWhenDraw({});
    const std::shared_ptr<VideoItem> item = m_cmd->applycmdVideo2_ss(m_asset, size);
    cacheItem(item, m_cmd->lastColorParam());
    saveVideoAs_item_s2_length_quality_complete(
        m_outmp4, item, size, length, quality, std::move(completion));
}

void CaptureViewController::saveVideoAs_item_s2_length_quality_complete(const QString &path,
    const std::shared_ptr<VideoItem> &item, core::Size size, float length, int quality,
    ExportCompletion completion)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);

    ui::HudView *hud = ProgressHUD::sharedHUD();
    ProgressHUD::ssView(view());
    hud->setMode(ui::HudView::Mode::DeterminateHorizontalBar);
    hud->setLabelText(core::localizedString(QStringLiteral("Rendering...")));
    hud->setProgress(0);
    hud->show(true);

    item->videoComposition->frameDuration = core::MediaTime{1, 30};
    const std::shared_ptr<media::ExportSession> session
        = media::ExportSession::create(item->ass, presetForQuality(quality));
    if (length > 1 && float(item->ass->duration().seconds()) > length)
        session->setTimeRange(
            core::TimeRange{core::MediaTime::zero(), core::MediaTime::fromSeconds(length, 600)});
    session->setVideoComposition(item->videoComposition);
    session->setAudioMix(item->audioMix);
    session->setOutputURL(path);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    session->setShouldOptimizeForNetworkUse(true);
    m_exportSession = session;

    m_exportTimer = new QTimer(this);
    m_exportTimer->setInterval(100);
    connect(m_exportTimer, &QTimer::timeout, this, &CaptureViewController::updateProgress);
    m_exportTimer->start();

    QPointer<CaptureViewController> self(this);
    const bool sized = size.width != 0;
    auto finished = [self, session, path, sized, completion = std::move(completion)] {
        if (!self)
            return;
        delete self->m_exportTimer;
        ProgressHUD::sharedHUD()->hide(true);
        const bool complete = session->status() == media::ExportSession::Status::Completed;
        // A failed or cancelled export reaches no target; the user hears that it failed.
        if (complete && completion)
            completion(0, session->error());
        else if (!complete)
            self->showVideoAlert(kExportFailed);
        // The export's item replaced the process-wide edit transform and the frame cache's
        // last frame: the play item is rebuilt after a sized export, and the still preview
        // follows the player again after any export.
        if (sized)
            self->applyParam(self->m_cmd->lastColorParam());
        else
            self->gotime(self->m_sc->curTime());
        self->setupDraw();
        if (!complete) {
            core::consoleLog(QStringLiteral("save error or cancel?"));
            return;
        }
        core::consoleLog(QStringLiteral("save done"));
        const QFileInfo output(path);
        if (output.exists())
            core::consoleLog(QStringLiteral("filesize=%1").arg(output.size()));
    };
    session->exportAsynchronously(
        [finished = std::move(finished)] { core::mainQueue().async(finished); });
}

void CaptureViewController::removeOutFile()
{
    const QDir dir(core::temporaryDirectory());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() > 4 && name.startsWith(QLatin1String("out")))
            QFile::remove(dir.filePath(name));
    }
}

void CaptureViewController::updateProgress()
{
    if (m_exportSession)
        ProgressHUD::sharedHUD()->setProgress(m_exportSession->progress());
}

void CaptureViewController::saveAlbum3_quality(AlbumCompletion completion, int quality)
{
    saveVideoAs2_length_quality_complete(core::Size{0, 0}, 0, quality,
        [this, completion = std::move(completion)](
            int, const QString &) { save_complete(m_outmp4, completion); });
}

void CaptureViewController::setAlbumWriter(std::shared_ptr<ui::AlbumWriter> writer)
{
    m_albumWriter = std::move(writer);
}

void CaptureViewController::save_complete(const QString &path, AlbumCompletion completion)
{
    if (!m_albumWriter)
        m_albumWriter = std::make_shared<ui::AlbumWriter>();
    QPointer<CaptureViewController> self(this);
    m_albumWriter->writeVideoAtPathToSavedPhotosAlbum(
        path, [self, completion = std::move(completion)](const ui::AlbumWriter::Result &result) {
            if (!self)
                return;
            if (result.errorCode == ui::AlbumWriter::kAccessUserDenied
                || result.errorCode == ui::AlbumWriter::kAccessGloballyDenied)
                self->showVideoAlert(QStringLiteral(
                    "Cannot save to photo album, please configure [Set]->[Privacy]->[Photo]"));
            else if (!result.succeeded())
                self->showVideoAlert(QStringLiteral("Cannot save to photo album, error message:%1")
                                         .arg(result.localizedDescription));
            else if (completion)
                completion(result.assetURL, 0);
        });
}

void CaptureViewController::savedToAlbum(const QUrl &assetURL)
{
    if (assetURL.isEmpty()) {
        showVideoAlert(QStringLiteral("Cannot save to photo album, the storage is not enough."));
        return;
    }
    ui::StatusHud::showWithStatus(core::localizedString(QStringLiteral("Saving")), false);
    ui::StatusHud::dismissWithSuccess(
        core::localizedString(QStringLiteral("Saved to Photo Album")), 0.5);
    core::after(std::chrono::milliseconds(700), core::mainQueue(),
        [] { ui::RatingPrompt::shared().promptIfDue(); });
}

QImage CaptureViewController::getVideoImage(const QString &path)
{
    const std::shared_ptr<media::Asset> asset = media::Asset::fromFile(path);
    media::ImageGenerator generator(asset);
    generator.setAppliesPreferredTrackTransform(true);
    generator.setMaximumSize(core::Size{480, 480});
    // At 1 s, or at the middle of a clip that ends sooner.
    const double seconds = asset->duration().seconds();
    const core::MediaTime at
        = seconds < 1 ? core::MediaTime::fromSeconds(seconds / 2, 600) : core::MediaTime{600, 600};
    return generator.copyCGImageAtTime(at);
}

void CaptureViewController::shareToVine()
{
    const QImage poster = getVideoImage(m_outmp4);
    QSaveFile file(QDir(core::temporaryDirectory()).filePath(QStringLiteral("output.jpg")));
    if (poster.isNull() || !file.open(QIODevice::WriteOnly) || !poster.save(&file, "JPEG", 85)
        || !file.commit())
        core::consoleLog(QStringLiteral("cannot write the poster"));
}

void CaptureViewController::loadCameraRollAssetToInstagram_andMessage(
    const QUrl &assetURL, const QString &caption)
{
    // Both go in as query values, so '&', '#' or '?' in either cannot split the URL.
    const QString assetPath
        = QString::fromLatin1(QUrl::toPercentEncoding(assetURL.toString(QUrl::FullyEncoded)));
    const QString encodedCaption = QString::fromLatin1(QUrl::toPercentEncoding(caption));
    ui::UrlOpener::openURL(
        QUrl(QStringLiteral("instagram://library?AssetPath=%1&InstagramCaption=%2")
                 .arg(assetPath, encodedCaption),
            QUrl::StrictMode));
}

void CaptureViewController::composeMail()
{
    if (!ui::MailComposeViewController::canSendMail())
        return;
    auto *composer = new ui::MailComposeViewController;
    QPointer<CaptureViewController> self(this);
    composer->setResultHandler(
        [self](ui::MailComposeViewController *controller,
            ui::MailComposeViewController::Result result, const QString &error) {
            if (self)
                self->mailComposeController_didFinishWithResult_error(controller, result, error);
        });
    composer->setToRecipients({});
    composer->setSubject(QString());
    composer->setMessageBody(QString());
    composer->setModalTransitionStyle(ui::ViewController::TransitionStyle::CrossDissolve);
    composer->addAttachment(m_outmp4, QStringLiteral("video/mp4"), QStringLiteral("video.mp4"));
    core::consoleLog(QStringLiteral("data=%1").arg(QFileInfo(m_outmp4).size()));
    presentViewController(composer, true);
}

void CaptureViewController::mailComposeController_didFinishWithResult_error(
    ui::MailComposeViewController *, ui::MailComposeViewController::Result, const QString &)
{
    dismissViewController(true);
}

void CaptureViewController::showOpenInMenu()
{
    if (m_dict) {
        m_dict->dismissMenu(false);
        m_dict->deleteLater();
    }
    m_dict = new ui::DocumentInteractionController(QUrl::fromLocalFile(m_outmp4), this);
    if (!m_dict->presentOpenInMenu(view()->rect(), view(), true))
        ui::AlertView::showMessage(QStringLiteral("Error"),
            QStringLiteral("Extend application is not available!"), QStringLiteral("OK"));
}

void CaptureViewController::saveAlbum() { }

QString CaptureViewController::freeDiskSpace()
{
    const core::StorageSpace space = core::storageSpace(core::temporaryDirectory());
    return memoryFormatter(std::max<qint64>(0, space.available - kReservedBytes));
}

QString CaptureViewController::totalDiskSpace()
{
    return memoryFormatter(core::storageSpace(core::temporaryDirectory()).total);
}

QString CaptureViewController::memoryFormatter(int64_t bytes)
{
    if (double(bytes) / kGiB >= 1)
        return QString::asprintf("%.2f GB", double(bytes) / kGiB);
    return QString::asprintf("%.2f MB", double(bytes) / kMiB);
}

void CaptureViewController::showVideoAlert(const QString &message)
{
    ui::AlertView::showMessage(QStringLiteral("Video"), message, QStringLiteral("OK"));
}
