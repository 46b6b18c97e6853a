/*
 * Builds a PEM bundle of libcurl's default authorities followed by the file the environment names,
 * and gives it to a transfer as an in-memory blob.
 */
#include "platform/net/CaBundle.h"

#include <QFile>
#include <QLoggingCategory>

#include <curl/curl.h>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace net {

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one both give an empty array, which callers treat
    // as unreadable.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QByteArray extraCertificateAuthorities()
{
    const QString extraPath = qEnvironmentVariable("REELHUE_CA_BUNDLE");
    if (extraPath.isEmpty())
        return {};
    const QByteArray extra = readFile(extraPath);
    if (extra.isEmpty()) {
        qCWarning(lcNet) << "cannot read the certificate authorities in" << extraPath;
        return {};
    }
    // A bundle given in memory replaces libcurl's default file, so that file goes in first.
    const curl_version_info_data *info = curl_version_info(CURLVERSION_NOW);
    QByteArray bundle;
    // Only version data of the ninth layout or later carries the default file's path, and it may
    // be absent; the bundle is then the extra file alone.
    if (info->age >= CURLVERSION_NINTH && info->cainfo)
        bundle = readFile(QFile::decodeName(info->cainfo));
    if (!bundle.isEmpty() && !bundle.endsWith('\n'))
        bundle.append('\n');
    bundle.append(extra);
    return bundle;
}

void trustExtraCertificateAuthorities(CURL *handle)
{
    const QByteArray authorities = extraCertificateAuthorities();
    if (authorities.isEmpty())
        return;
    curl_blob blob{
        const_cast<char *>(authorities.constData()), size_t(authorities.size()), CURL_BLOB_COPY};
    curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
}

} // namespace net
