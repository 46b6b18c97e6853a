#include "canvas/VideoVIPTool.h"

#include "canvas/NumberedItems.h"
#include "canvas/PhotoPreparation.h"
#include "editor/UIImage.h"
#include "platform/core/StringTable.h"

namespace {

// Each prepared photo gets a file of its own for the process.
int g_scenePhotos = 0;

} // namespace

QString VideoVIPTool::toolname() const
{
    return core::localizedString(QStringLiteral("Video in Photo"));
}

QString VideoVIPTool::heading() const
{
    return QStringLiteral("Scene");
}

std::span<const QKItemInfo> VideoVIPTool::items() const
{
    // The photo entry, then every scene the app has: "vip001_thumb.png" to "vip019_thumb.png".
    static const std::vector<QKItemInfo> table = numberedItems("vip%03d_thumb.png", 1, 19, 0, true);
    return table;
}

QString VideoVIPTool::bundle() const
{
    return QStringLiteral("frame");
}

void VideoVIPTool::updateImage()
{
    if (imageind == 0) {
        showPicture(pickimg, tmpimg);
        return;
    }
    const QString name = QString::asprintf("vip%03d.png", imageind);
    showPicture(bundlePicture(name), name);
}

void VideoVIPTool::restore(const EditCmd &last)
{
    tmpimg = last.tmpimg;
    if (imageind == 0)
        pickimg = UIImage::imageWithContentsOfFile(tmpimg).bitmap();
}

void VideoVIPTool::choose(int64_t tag)
{
    if (tag == 0) {
        openPhotoPicker();
        return;
    }
    WindowPictureTool::choose(tag);
}

void VideoVIPTool::photoPicked(const QImage &photo)
{
    pickimg = prepareScenePhoto(photo);
    tmpimg = nextPhotoPath("vip", g_scenePhotos);
    savePickedPhoto(pickimg, tmpimg);
    imageind = 0;
    updateUI();
}
