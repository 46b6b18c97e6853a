#include "screens/side/PromoIcon.h"

#include "platform/core/Paths.h"
#include "platform/net/HttpGet.h"
#include "screens/side/PromoEntries.h"
#include "screens/side/PromoList.h"
#include "screens/side/PromoStorage.h"

#include <QFileInfo>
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

} // namespace

int promoLoadIcon(const char *name)
{
    const QString base = QString::fromUtf8(name ? name : "");
    if (!isPlainIconName(base))
        return -1;
    if (QFileInfo::exists(documentsPathOf(base)) || !core::resourcePath(fileNameOf(base)).isEmpty())
        return 0;
    const QString folder = PromoList::serverFolder();
    if (folder.isEmpty())
        return -1;
    const QUrl url(folder + QString::fromLatin1(QUrl::toPercentEncoding(fileNameOf(base), "@")));
    const net::Response response = net::httpGet(url, kPromoMaxPictureBytes);
    // An error page or garbage must not stand in for the icon: it would never be fetched again.
    if (!response.ok() || QImage::fromData(response.body).isNull())
        return -1;
    return promoWriteWhole(documentsPathOf(base), response.body) ? 0 : -1;
}

QImage promoIconImage(const QString &name)
{
    if (!isPlainIconName(name))
        return {};
    QString path = core::resourcePath(fileNameOf(name));
    if (path.isEmpty())
        path = documentsPathOf(name);
    QImage image(path);
    if (!image.isNull())
        image.setDevicePixelRatio(2);
    return image;
}
