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
    // This is set before ShareFlow starts, so the sheet's index reports that follow reach
    // ShareFlow and not ImportFlow; open() sets it back to 0.
    m_tempshare = 1;
    m_flows.shareFlow().share();
}

void CaptureViewController::saveVideoAs2_length_quality_complete(
    core::Size size, float length, int quality, ExportCompletion completion)
{
    // The completion is moved on to ExportFlow, so the screen keeps no copy of it.
    m_flows.exportFlow().saveVideoAs2_length_quality_complete(
        size, length, quality, std::move(completion));
}

void CaptureViewController::saveVideoAs_item_s2_length_quality_complete(const QString &path,
    const std::shared_ptr<VideoItem> &item, core::Size size, float length, int quality,
    ExportCompletion completion)
{
    m_flows.exportFlow().saveVideoAs_item_s2_length_quality_complete(
        path, item, size, length, quality, std::move(completion));
}

void CaptureViewController::removeOutFile()
{
    m_flows.exportFlow().removeOutFile();
}

void CaptureViewController::updateProgress()
{
    m_flows.exportFlow().updateProgress();
}

QString CaptureViewController::outmp4() const
{
    return m_flows.exportFlow().outmp4();
}

// This returns the session ExportFlow stored when it last started an export; the next export
// replaces it, and updateProgress reads the same one.
std::shared_ptr<media::ExportSession> CaptureViewController::exportSession() const
{
    return m_flows.exportFlow().exportSession();
}

void CaptureViewController::saveAlbum3_quality(AlbumCompletion completion, int quality)
{
    // The arguments are passed through in the order given, completion first and quality second.
    m_flows.shareFlow().saveAlbum3_quality(std::move(completion), quality);
}

void CaptureViewController::save_complete(const QString &path, AlbumCompletion completion)
{
    m_flows.shareFlow().save_complete(path, std::move(completion));
}

QImage CaptureViewController::getVideoImage(const QString &path)
{
    return m_flows.shareFlow().getVideoImage(path);
}

void CaptureViewController::loadCameraRollAssetToInstagram_andMessage(
    const QUrl &assetURL, const QString &caption)
{
    m_flows.shareFlow().loadCameraRollAssetToInstagram_andMessage(assetURL, caption);
}

void CaptureViewController::mailComposeController_didFinishWithResult_error(
    ui::MailComposeViewController *controller, ui::MailComposeViewController::Result result,
    const QString &error)
{
    m_flows.shareFlow().mailComposeController_didFinishWithResult_error(controller, result, error);
}

// This reaches no flow: album saving goes through saveAlbum3_quality and save_complete.
void CaptureViewController::saveAlbum() { }

// The disk figures and memoryFormatter are static members of ShareFlow, so these three use no flow
// instance and no per-screen state.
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
    // The writer is handed to ShareFlow by move, so the screen holds no reference to it
    // afterwards.
    m_flows.shareFlow().setAlbumWriter(std::move(writer));
}
