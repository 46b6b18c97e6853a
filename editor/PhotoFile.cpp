#include "editor/PhotoFile.h"

#include <QFile>
#include <QImageReader>

namespace {

bool isRestartMarker(uchar marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Whether a JPEG file runs on to its end-of-image marker. A JPEG cut short still decodes, its
// missing part painted grey, so only its markers tell. Walks the segments from the start of
// image; each scan's coded data runs to the next marker that is neither a stuffed byte nor a
// restart.
bool jpegReachesItsEnd(const QByteArray &data)
{
    const auto byte = [&data](qsizetype i) { return uchar(data[i]); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype pos = 2;
    while (pos + 1 < data.size()) {
        if (byte(pos) != 0xFF)
            return false;
        const uchar marker = byte(pos + 1);
        if (marker == 0xD9)
            return true;
        if (marker == 0xFF || marker == 0x01 || isRestartMarker(marker)) {
            pos += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (pos + 3 >= data.size())
            return false;
        pos += 2 + ((qsizetype(byte(pos + 2)) << 8) | byte(pos + 3));
        if (marker != 0xDA)
            continue;
        while (pos + 1 < data.size()
            && !(byte(pos) == 0xFF && byte(pos + 1) != 0 && !isRestartMarker(byte(pos + 1))))
            ++pos;
    }
    return false;
}

bool tooLarge(QSize size)
{
    return size.width() > kLargestPhotoSide || size.height() > kLargestPhotoSide;
}

QImage refuse(QString *error, const QString &why)
{
    *error = why;
    return {};
}

} // namespace

QImage readPhoto(const QString &path, QString *error)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (tooLarge(reader.size()))
        return refuse(error,
            QStringLiteral("%1 is larger than %2 pixels on a side")
                .arg(path)
                .arg(kLargestPhotoSide));
    if (reader.format() == "jpeg") {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !jpegReachesItsEnd(file.readAll()))
            return refuse(error, QStringLiteral("%1 is cut short").arg(path));
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        return refuse(error,
            QStringLiteral("%1 cannot be read as a picture: %2").arg(path, reader.errorString()));
    if (tooLarge(picture.size()))
        return refuse(error,
            QStringLiteral("%1 is larger than %2 pixels on a side")
                .arg(path)
                .arg(kLargestPhotoSide));
    return picture;
}
