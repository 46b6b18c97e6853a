#include "screens/side/PromoIcon.h"

#include "platform/core/Paths.h"
#include "platform/net/HttpGet.h"
#include "screens/side/PromoEntries.h"
#include "screens/side/PromoList.h"
#include "screens/side/PromoStorage.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace {

QString fileNameOf(const QString &name)
{
    return name + QStringLiteral("@2x.jpg");
}

QString documentsPathOf(const QString &name)
{
    return promoDocumentsPath(fileNameOf(name));
}

// The picture the reader holds, decoded only when its header gives a size of at most
// `largestSide` a side; else a null image.
QImage readWithin(QImageReader &reader, int largestSide)
{
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > largestSide || size.height() > largestSide)
        return {};
    return reader.read();
}

} // namespace

int promoLoadIcon(const char *name, int largestSide)
{
    const QString base = QString::fromUtf8(name ? name : "");
    if (!isPlainIconName(base))
        return -1;
    if (promoIconPresent(base))
        return 0;
    const QString folder = PromoList::serverFolder();
    if (folder.isEmpty())
        return -1;
    const QUrl url(folder + QString::fromLatin1(QUrl::toPercentEncoding(fileNameOf(base), "@")));
    const net::Response response = net::httpGet(url, kPromoMaxPictureBytes);
    if (!response.ok())
        return -1;
    // An error page, garbage or a picture too large to draw must not stand in for the icon: it
    // would never be fetched again.
    QByteArray body = response.body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (readWithin(reader, largestSide).isNull())
        return -1;
    return promoWriteWhole(documentsPathOf(base), response.body) ? 0 : -1;
}

QImage promoIconImage(const QString &name, int largestSide)
{
    if (!isPlainIconName(name))
        return {};
    QString path = core::resourcePath(fileNameOf(name));
    if (path.isEmpty())
        path = documentsPathOf(name);
    QImageReader reader(path);
    QImage image = readWithin(reader, largestSide);
    if (!image.isNull())
        image.setDevicePixelRatio(2);
    return image;
}

bool promoIconPresent(const QString &name)
{
    return isPlainIconName(name)
        && (!core::resourcePath(fileNameOf(name)).isEmpty()
            || QFileInfo::exists(documentsPathOf(name)));
}
