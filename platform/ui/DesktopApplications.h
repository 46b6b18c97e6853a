#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// The desktop's applications that say they open a kind of file (their desktop entries under the
// XDG data folders), and how one is started on a file: with an argument list, never through a
// shell, so the file's name reaches the application as one argument whatever it contains.
class DesktopApplications {
public:
    struct Application {
        QString id; // the desktop entry's file name, "org.example.Player.desktop"
        QString name;
        QString exec; // the entry's command line with its field codes
    };
    using Lookup = std::function<QList<Application>(const QString &mimeType)>;

    // The applications registered for `mimeType`, each once, in the order of the data folders.
    static QList<Application> forMimeType(const QString &mimeType);

    // The program and arguments that open `filePath` with an entry's command line: quoting and
    // escapes undone, %f and %F replaced by the path, %u and %U by its file URL, other field
    // codes dropped; the path is appended when the line names no file. Empty (the entry is
    // refused) when a field code stands inside a quoted argument.
    static QStringList launchCommand(const QString &exec, const QString &filePath);

    // Starts the application on the file, detached; false when it could not be started.
    static bool open(const Application &application, const QString &filePath);

    // Replaces the desktop's answer of forMimeType, so tests can state which applications
    // exist; an empty function restores it.
    static void setLookup(Lookup lookup);
};

} // namespace ui
