#include "platform/core/PreferredLanguages.h"

#include "platform/core/UserDefaults.h"

#include <QLocale>

namespace core {

QStringList preferredLanguages()
{
    const QStringList stored = UserDefaults::standard().stringListForKey(QStringLiteral("AppleLanguages"));
    if (!stored.isEmpty())
        return stored;
    QStringList languages;
    for (QString tag : QLocale::system().uiLanguages()) {
        // Qt writes Chinese scripts as "zh-Hans-CN"; the editor compares against "zh-Hans".
        tag.replace(QLatin1Char('_'), QLatin1Char('-'));
        languages << tag;
    }
    return languages;
}

} // namespace core
