#include "editor/PhotoFile.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <mutex>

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

// `size` brought down to kLargestKeptPhotoSide on its long side, each side at least 1.
QSize keptSize(QSize size)
{
    const int longSide = std::max(size.width(), size.height());
    if (longSide <= kLargestKeptPhotoSide)
        return size;
    const double scale = double(kLargestKeptPhotoSide) / longSide;
    return {std::max(1, int(size.width() * scale + 0.5)),
        std::max(1, int(size.height() * scale + 0.5))};
}

// Qt refuses to decode a picture that needs more than its allocation limit (128 MB unless
// set), which a phone's 48-megapixel photo does. The limit is process-wide, so it is raised for
// one photo's read at a time, to what the whole stored picture needs (1 GB at most, within
// kLargestPhotoSide), and put back afterwards.
class AllocationLimitForPhoto {
public:
    explicit AllocationLimitForPhoto(QSize stored)
        : m_lock(s_mutex)
        , m_previous(QImageReader::allocationLimit())
    {
        const qint64 megabytes = qint64(stored.width()) * stored.height() * 4 / (1024 * 1024) + 1;
        if (m_previous != 0 && megabytes > m_previous)
            QImageReader::setAllocationLimit(int(megabytes));
    }
    ~AllocationLimitForPhoto() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimitForPhoto(const AllocationLimitForPhoto &) = delete;
    AllocationLimitForPhoto &operator=(const AllocationLimitForPhoto &) = delete;

private:
    static inline std::mutex s_mutex;
    std::lock_guard<std::mutex> m_lock;
    int m_previous;
};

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
    reader.setScaledSize(keptSize(reader.size()));
    QImage picture;
    {
        const AllocationLimitForPhoto limit(reader.size());
        picture = reader.read();
    }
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

bool givesAMoviePicture(QSize size)
{
    const int longSide = std::max(size.width(), size.height());
    const int shortSide = std::min(size.width(), size.height());
    const qint64 shortInMovie
        = longSide > kDubbedPhotoSide ? qint64(shortSide) * kDubbedPhotoSide / longSide : shortSide;
    return shortInMovie >= 2;
}
