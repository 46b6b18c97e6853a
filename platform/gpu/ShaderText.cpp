/*
 * Reads each shader resource once and caches its text by path, with empty text when the file
 * cannot be opened.
 */
#include "platform/gpu/ShaderText.h"

#include "platform/gpu/GpuLog.h"

#include <QFile>
#include <QHash>

namespace gpu {

QString shaderText(const QString &resource)
{
    static QHash<QString, QString> texts; // processing thread only
    auto found = texts.constFind(resource);
    if (found != texts.cend())
        return *found;
    QFile file(resource);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    else
        qCWarning(lcGpu).noquote() << QStringLiteral("missing shader %1").arg(resource);
    // The empty result is stored too, so a missing file warns only on its first request.
    texts.insert(resource, text);
    return text;
}

} // namespace gpu
