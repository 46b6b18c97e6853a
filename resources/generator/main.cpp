// Writes the resources that the build makes from code:
//   reelhue_resource_generator <kind> <output folder>
// The output is the same on every run, so rebuilding never changes a resource.

#include "resources/generator/Generators.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>
#include <cstring>

bool savePicture(const QImage &image, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file at path untouched.
    QSaveFile file(path);
    // The extension test is case-sensitive: only a path ending in lower-case .jpg is saved as
    // JPEG, and everything else as PNG.
    const char *format = path.endsWith(QLatin1String(".jpg")) ? "JPEG" : "PNG";
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format) || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage drawInPoints(
    int width, int height, int scale, const std::function<void(QPainter &)> &drawing)
{
    // The pixel size is the point size times scale, and the painter is scaled by the same factor
    // so drawing code works in points. For example, 30 x 30 at scale 2 gives a 60 x 60 image.
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent because a new QImage is not initialised.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    drawing(painter);
    return image;
}

bool savePictureAndDouble(
    const QString &folder, const QString &name, const std::function<QImage(int scale)> &render)
{
    const QDir dir(folder);
    const QString doubled = name.left(name.size() - 4) + QStringLiteral("@2x.png");
    // The 1x picture is written first. If it fails, the 2x picture is never rendered.
    return savePicture(render(1), dir.filePath(name))
        && savePicture(render(2), dir.filePath(doubled));
}

bool savePointsPictures(const QString &folder, std::span<const PointsPicture> pictures)
{
    for (const PointsPicture &picture : pictures) {
        // Stops at the first picture that fails, leaving the earlier ones written.
        if (!savePictureAndDouble(folder, QString::fromLatin1(picture.name), [&picture](int scale) {
                return drawInPoints(picture.width, picture.height, scale, picture.draw);
            }))
            return false;
    }
    return true;
}

QPen roundPen(double width, const QColor &colour)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

namespace {

// Maps a command-line kind name to the function that writes that kind into a folder.
struct Kind {
    const char *name;
    bool (*write)(const QString &folder);
};

const Kind kKinds[] = {
    {"lookup-tables", writeLookupTables},
    {"sample-video", writeSampleVideo},
    {"icons", writeIcons},
    {"screen-marks", writeScreenMarks},
    {"share-icons", writeShareIcons},
    {"player-pictures", writePlayerPictures},
    {"camera-icons", writeCameraIcons},
    {"settings-pictures", writeSettingsPictures},
    {"promo-pictures", writePromoPictures},
    {"trim-pictures", writeTrimPictures},
    {"geometry-pictures", writeGeometryPictures},
    {"frame-pictures", writeFramePictures},
    {"scene-pictures", writeScenePictures},
    {"stickers", writeStickers},
    {"tools-icon", writeToolsIcon},
    {"canvas-icons", writeCanvasIcons},
    {"canvas-textures", writeCanvasTextures},
    {"canvas-photos", writeCanvasPhotos},
    {"shape-masks", writeShapeMasks},
    {"dub-pictures", writeDubPictures},
    {"music-tracks", writeMusicTracks},
    {"music-pictures", writeMusicPictures},
};

} // namespace

int main(int argc, char **argv)
{
    // Usage errors and unknown kinds exit with 2, failures while writing with 1, and success with
    // 0.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <kind> <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // The folder is made before the kind is looked up, so even an unknown kind leaves it created.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[2]);
        return 1;
    }
    // Names are compared exactly and case-sensitively with strcmp.
    for (const Kind &kind : kKinds) {
        if (std::strcmp(kind.name, argv[1]) == 0)
            return kind.write(folder) ? 0 : 1;
    }
    std::fprintf(stderr, "unknown resource kind %s\n", argv[1]);
    return 2;
}
