#include "canvas/VideoFrameTool.h"

#include "canvas/NumberedItems.h"
#include "platform/core/StringTable.h"

QString VideoFrameTool::toolname() const
{
    return core::localizedString(QStringLiteral("Frame"));
}

QString VideoFrameTool::heading() const
{
    return QStringLiteral("Frame");
}

std::span<const QKItemInfo> VideoFrameTool::items() const
{
    // Tags 0 to 22 show "frame001_thumb.png" to "frame023_thumb.png".
    static const std::vector<QKItemInfo> table
        = numberedItems("frame%03d_thumb.png", 0, 22, 1, false);
    return table;
}

QString VideoFrameTool::bundle() const
{
    return QStringLiteral("frame");
}

void VideoFrameTool::updateImage()
{
    const QString name = QString::asprintf("frame%03d.png", imageind + 1);
    showPicture(bundlePicture(name), name);
}
