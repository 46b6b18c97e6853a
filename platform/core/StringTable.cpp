#include "platform/core/StringTable.h"

#include "platform/core/Paths.h"
#include "platform/core/PreferredLanguages.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <mutex>

namespace core {

namespace {

// Tables are JSON objects {"English key": "text"} named strings-<language>.json among the
// resources; a missing or malformed table simply has no entries.
QHash<QString, QString> loadTable()
{
    QHash<QString, QString> table;
    const QStringList languages = preferredLanguages();
    if (languages.isEmpty())
        return table;
    // No table for the language is no error; opening an empty path would make Qt warn.
    const QString path = resourcePath(QStringLiteral("strings-%1.json").arg(languages.first()));
    if (path.isEmpty())
        return table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            table.insert(it.key(), it.value().toString());
    return table;
}

} // namespace

QString localizedString(const QString &key)
{
    static std::once_flag once;
    static QHash<QString, QString> table;
    std::call_once(once, [] { table = loadTable(); });
    return table.value(key, key);
}

} // namespace core
