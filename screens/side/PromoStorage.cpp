#include "screens/side/PromoStorage.h"

#include "platform/core/Paths.h"

#include <QFile>
#include <QSaveFile>

QString promoDocumentsPath(const QString &fileName)
{
    return core::documentsDirectory() + QLatin1Char('/') + fileName;
}

bool promoWriteWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QByteArray> promoReadFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return std::nullopt;
    // Read one byte past the limit: a file that grew since its size was taken is refused too.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFile::NoError)
        return std::nullopt;
    return bytes;
}
