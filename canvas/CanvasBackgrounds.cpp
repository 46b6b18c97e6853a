/*
 * Builds the background bar's table once, maps a texture or photo entry to its full-size resource
 * file, and draws a picture for a canvas, either scaled to cover it or through the GPU kit's
 * frosted blur. An entry's icon and its resource use the same numbering, so the icon and the
 * picture it loads always match.
 */
#include "canvas/CanvasBackgrounds.h"

#include "editor/UIImage.h"
#include "engine/ProcessPictureSync.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"
#include "platform/gpu/StillPicture.h"
#include "platform/gpu/filters/FrostedBlurFilter.h"

#include <array>
#include <cstdio>

namespace canvasbackground {

namespace {

constexpr int kTextures = 38;
constexpr int kPhotos = 49;
// Entries 0 and 1 are special, so the textures take 2 to 39 and the photos start at 40.
constexpr int kFirstPhoto = 2 + kTextures;

std::array<QKItemInfo, kLast + 1> makeItems()
{
    std::array<QKItemInfo, kLast + 1> table{};
    for (int tag = 0; tag <= kLast; ++tag) {
        QKItemInfo &item = table[size_t(tag)];
        item.tag = tag;
        if (tag == kBlurred)
            std::snprintf(item.icon, sizeof item.icon, "blurgo.png");
        else if (tag == kPhoto)
            std::snprintf(item.icon, sizeof item.icon, "photogo.png");
        else if (tag < kFirstPhoto)
            std::snprintf(item.icon, sizeof item.icon, "E%03d.png", tag - 1);
        else
            std::snprintf(item.icon, sizeof item.icon, "D%03d_thumb.jpg", tag - 39);
    }
    return table;
}

// 40 + 49 - 1 = 88, so the photo run ends exactly at kLast and no entry is left without an icon.
static_assert(kFirstPhoto + kPhotos - 1 == kLast);

} // namespace

std::span<const QKItemInfo> items()
{
    // A function-local static, so the table is built at the first call only.
    static const std::array<QKItemInfo, kLast + 1> table = makeItems();
    return table;
}

QImage resourcePicture(int imageind)
{
    QString name;
    if (imageind >= 2 && imageind < kFirstPhoto)
        name = QString::asprintf("E%03d.png", imageind - 1);
    else if (imageind >= kFirstPhoto && imageind <= kLast)
        name = QString::asprintf("D%03d.jpg", imageind - 39);
    else
        return {};
    const QString path = core::resourcePath(name);
    return path.isEmpty() ? QImage() : QImage(path);
}

QImage coverCanvas(const QImage &source, core::Size canvas, const QString &what)
{
    const double W = canvas.width;
    const double H = canvas.height;
    if (source.isNull()) {
        core::consoleLog(QStringLiteral("canvas background %1 cannot be loaded").arg(what));
        QImage grey(int(W), int(H), QImage::Format_RGBA8888_Premultiplied);
        grey.fill(QColor(128, 128, 128));
        return grey;
    }
    const double pw = source.width();
    const double ph = source.height();
    double w = W;
    double h = H;
    // The aspects are compared by cross-multiplying. For a 1280x720 canvas and a 1000x1000 source,
    // 720000 < 1280000, so h = 1280, w stays 1280, and the destination starts at y = -280,
    // overflowing top and bottom equally.
    if (H * pw >= W * ph)
        w = int(H * pw / ph);
    else
        h = int(W * ph / pw);
    const core::Rect dst((W - w) / 2, (H - h) / 2, w, h);
    return UIImage(source)
        .resizeAndcrop_dstRect_orgRect_color(canvas, dst, core::Rect(0, 0, pw, ph), Qt::white)
        .bitmap();
}

QImage frostedBlur(const QImage &picture)
{
    const std::shared_ptr<gpu::StillPicture> source = gpu::StillPicture::create(picture);
    const std::shared_ptr<gpu::FrostedBlurFilter> blur = gpu::FrostedBlurFilter::create();
    // Either kit object can come back null, and the result is then a null picture.
    if (!source || !blur)
        return {};
    source->addTarget(blur);
    // The still is pushed through the blur and waited for before the blur's framebuffer is read
    // back.
    processPictureSync(source);
    return blur->imageFromCurrentFramebuffer();
}

} // namespace canvasbackground
