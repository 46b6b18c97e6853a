#include "platform/ui/DesktopApplications.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

namespace ui {

namespace {

DesktopApplications::Lookup &replacedLookup()
{
    static DesktopApplications::Lookup lookup;
    return lookup;
}

// The keys of an entry's [Desktop Entry] group (localized keys ignored).
QHash<QString, QString> readDesktopEntry(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// Splits a command line into arguments as desktop entries quote them: double quotes group,
// and inside them a backslash keeps the next character. `quotedFieldCode` is set when a field
// code other than %% stands inside quotes, which desktop entries must not do.
QStringList splitExec(const QString &exec, bool *quotedFieldCode)
{
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('%') && i + 1 < exec.size()
                && (exec.at(i + 1) == QLatin1Char('%') || exec.at(i + 1).isLetter())) {
                const QChar code = exec.at(++i);
                if (code.isLetter())
                    *quotedFieldCode = true;
                current += c;
                current += code;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            started = true;
        } else if (c.isSpace()) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    return arguments;
}

} // namespace

QList<DesktopApplications::Application> DesktopApplications::forMimeType(const QString &mimeType)
{
    if (replacedLookup())
        return replacedLookup()(mimeType);
    QList<Application> found;
    QSet<QString> seen; // an entry in an earlier folder hides the same one in later folders
    for (const QString &folder :
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QDir dir(folder);
        for (const QString &id : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const QHash<QString, QString> keys = readDesktopEntry(dir.filePath(id));
            const QStringList types = keys.value(QStringLiteral("MimeType"))
                                          .split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // An entry whose command line cannot be started safely is not offered.
            if (keys.value(QStringLiteral("Type")) != QLatin1String("Application")
                || keys.value(QStringLiteral("Hidden")) == QLatin1String("true")
                || launchCommand(keys.value(QStringLiteral("Exec")), QStringLiteral("/f")).isEmpty()
                || !types.contains(mimeType))
                continue;
            found << Application{
                id, keys.value(QStringLiteral("Name"), id), keys.value(QStringLiteral("Exec"))};
        }
    }
    return found;
}

QStringList DesktopApplications::launchCommand(const QString &exec, const QString &filePath)
{
    const QString fileUrl = QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded);
    bool quotedFieldCode = false;
    const QStringList arguments = splitExec(exec, &quotedFieldCode);
    // A file name put into a quoted argument ends up inside a string some program reads as a
    // command line of its own ("sh -c 'play %f'"), where the name's quotes and semicolons
    // would run as commands: such an entry is never started.
    if (quotedFieldCode)
        return {};
    QStringList command;
    bool namedFile = false;
    for (const QString &argument : arguments) {
        QString expanded;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            const QChar c = argument.at(i);
            if (c != QLatin1Char('%') || i + 1 >= argument.size()) {
                expanded += c;
                continue;
            }
            const QChar code = argument.at(++i);
            if (code == QLatin1Char('%')) {
                expanded += code;
            } else if (code == QLatin1Char('f') || code == QLatin1Char('F')) {
                expanded += filePath;
                namedFile = true;
            } else if (code == QLatin1Char('u') || code == QLatin1Char('U')) {
                expanded += fileUrl;
                namedFile = true;
            }
        }
        // A lone field code that stood for nothing (%i, %c...) leaves no empty argument.
        if (!expanded.isEmpty() || !argument.startsWith(QLatin1Char('%')))
            command << expanded;
    }
    if (!namedFile && !command.isEmpty())
        command << filePath;
    return command;
}

bool DesktopApplications::open(const Application &application, const QString &filePath)
{
    QStringList command = launchCommand(application.exec, filePath);
    if (command.isEmpty())
        return false;
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command);
}

void DesktopApplications::setLookup(Lookup lookup)
{
    replacedLookup() = std::move(lookup);
}

} // namespace ui
