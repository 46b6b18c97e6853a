#include "canvas/VideoVIPTool.h"

#include "canvas/NumberedItems.h"
#include "canvas/PhotoPreparation.h"

namespace {

// Each prepared photo gets a file of its own for the process.
int g_scenePhotos = 0;

} // namespace

const WindowPictureTool::Pictures &VideoVIPTool::pictures() const
{
    // The photo entry, then every scene the app has: "vip001.png" to "vip019.png", with icons
    // "vip001_thumb.png" on.
    static const Pictures scenes{"Video in Photo", "Scene", 3,
        numberedItems("vip%03d_thumb.png", 1, 19, 0, true), "frame", "vip%03d.png", 0, 1};
    return scenes;
}

void VideoVIPTool::updateImage()
{
    if (imageind == 0)
        showPicture(pickimg, tmpimg);
    else
        WindowPictureTool::updateImage();
}

void VideoVIPTool::restore(const EditCmd &last)
{
    tmpimg = last.tmpimg;
}

bool VideoVIPTool::showsSavedPhoto() const
{
    return imageind == 0;
}

void VideoVIPTool::choose(int64_t tag)
{
    if (tag == 0) {
        openPhotoPicker();
        return;
    }
    WindowPictureTool::choose(tag);
}

CanvasToolFrame::PictureMaker VideoVIPTool::photoMaker() const
{
    return withWindow;
}

CanvasToolFrame::PhotoKeeping VideoVIPTool::photoKeeping()
{
    return {prepareScenePhoto, nextPhotoPath("vip", g_scenePhotos)};
}

void VideoVIPTool::photoPicked(const QImage &kept, const QString &file)
{
    pickimg = kept;
    tmpimg = file;
    imageind = 0;
}

#include "moc_VideoVIPTool.cpp"
