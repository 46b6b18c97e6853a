// The main screen's members that belong to export and share: each passes straight into
// ExportFlow or ShareFlow, so the screen's interface stays the one tools, sheets and delegates
// talk to.

#include "editor/CaptureViewController.h"

#include "editor/ExportFlow.h"
#include "editor/ShareFlow.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/AlbumWriter.h"

// Export and share.

void CaptureViewController::share()
{
    m_tempshare = 1;
    m_share->share();
}

void CaptureViewController::saveVideoAs2_length_quality_complete(
    core::Size size, float length, int quality, ExportCompletion completion)
{
    m_export->saveVideoAs2_length_quality_complete(size, length, quality, std::move(completion));
}

void CaptureViewController::saveVideoAs_item_s2_length_quality_complete(const QString &path,
    const std::shared_ptr<VideoItem> &item, core::Size size, float length, int quality,
    ExportCompletion completion)
{
    m_export->saveVideoAs_item_s2_length_quality_complete(
        path, item, size, length, quality, std::move(completion));
}

void CaptureViewController::removeOutFile()
{
    m_export->removeOutFile();
}

void CaptureViewController::updateProgress()
{
    m_export->updateProgress();
}

QString CaptureViewController::outmp4() const
{
    return m_export->outmp4();
}

std::shared_ptr<media::ExportSession> CaptureViewController::exportSession() const
{
    return m_export->exportSession();
}

void CaptureViewController::saveAlbum3_quality(AlbumCompletion completion, int quality)
{
    m_share->saveAlbum3_quality(std::move(completion), quality);
}

void CaptureViewController::save_complete(const QString &path, AlbumCompletion completion)
{
    m_share->save_complete(path, std::move(completion));
}

QImage CaptureViewController::getVideoImage(const QString &path)
{
    return m_share->getVideoImage(path);
}

void CaptureViewController::loadCameraRollAssetToInstagram_andMessage(
    const QUrl &assetURL, const QString &caption)
{
    m_share->loadCameraRollAssetToInstagram_andMessage(assetURL, caption);
}

void CaptureViewController::mailComposeController_didFinishWithResult_error(
    ui::MailComposeViewController *, ui::MailComposeViewController::Result, const QString &)
{
    dismissViewController(true);
}

void CaptureViewController::saveAlbum() { }

QString CaptureViewController::freeDiskSpace()
{
    return ShareFlow::freeDiskSpace();
}

QString CaptureViewController::totalDiskSpace()
{
    return ShareFlow::totalDiskSpace();
}

QString CaptureViewController::memoryFormatter(int64_t bytes)
{
    return ShareFlow::memoryFormatter(bytes);
}

void CaptureViewController::setAlbumWriter(std::shared_ptr<ui::AlbumWriter> writer)
{
    m_share->setAlbumWriter(std::move(writer));
}
