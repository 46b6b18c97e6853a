/*
 * Resolves paths inside the built-in music folder under the resources directory and lists a
 * folder's entries for the music browser screens.
 */
#include "dubbing/TrackBundle.h"

#include "platform/core/Paths.h"

#include <QDir>

#include <algorithm>

namespace trackbundle {

QString pathOf(const QString &relative)
{
    const QDir bundle(QDir(core::resourcesDirectory()).filePath(QStringLiteral("track.bundle")));
    // An empty relative path gives the bundle folder's own path.
    return relative.isEmpty() ? bundle.path() : bundle.filePath(relative);
}

QStringList entriesDescending(const QString &relative)
{
    QStringList names
        = QDir(pathOf(relative)).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    // Comparing with > 0 sorts last first, case-sensitively by character code.
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return QString::compare(a, b) > 0; });
    return names;
}

} // namespace trackbundle
