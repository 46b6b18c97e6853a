/*
 * Turns picture names and file paths into images. On displays of scale 2 or more it prefers a
 * "@2x" sibling of the file and gives that image a device pixel ratio of 2.
 */
#include "platform/ui/ImageNamed.h"

#include "platform/core/Paths.h"
#include "platform/ui/Device.h"

#include <QFileInfo>

namespace ui {

namespace {

// "dir/name.png" -> "dir/name@2x.png"
QString doubleScalePath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // "dir/b.png" gives base "dir/b"; a path without a suffix just gets "@2x" appended.
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return suffix.isEmpty() ? base + QStringLiteral("@2x") : base + QStringLiteral("@2x.") + suffix;
}

} // namespace

QImage imageWithContentsOfFile(const QString &path)
{
    // An empty path gives a null image.
    if (path.isEmpty())
        return {};
    if (Device::current().scale >= 2) {
        QImage doubled(doubleScalePath(path));
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(2);
            return doubled;
        }
    }
    // Falls back to the plain file as it loads; a missing file gives a null image.
    return QImage(path);
}

QImage imageNamed(const QString &name)
{
    // A name without an extension means a PNG picture, as on the phone.
    if (QFileInfo(name).suffix().isEmpty())
        return imageNamed(name + QStringLiteral(".png"));
    const QString path = core::resourcePath(name);
    if (path.isEmpty()) {
        // Only a double-scale variant may exist.
        const QString doubled = core::resourcePath(doubleScalePath(name));
        if (doubled.isEmpty())
            return {};
        QImage image(doubled);
        // Only the doubled resource exists, so it is used at ratio 2 whatever the display scale.
        image.setDevicePixelRatio(2);
        return image;
    }
    return imageWithContentsOfFile(path);
}

} // namespace ui
