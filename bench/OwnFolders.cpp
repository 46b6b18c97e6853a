/*
 * Sets the app's folder variables to subfolders of `home`, defines unset device variables as
 * empty, picks headless platforms unless already chosen, and forces instant animations.
 */
#include "OwnFolders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

void useOwnFolders(const QString &home)
{
    const QDir folder(home);
    // E.g. TMPDIR becomes REELHUE_TMPDIR = <home>/TMPDIR, overwritten on every call.
    for (const char *name :
        {"TMPDIR", "DOCUMENTS", "ALBUM", "VIDEOS", "PICTURES", "MUSIC", "CONFIG", "TEST_HOME"})
        qputenv(QByteArray("REELHUE_") + name, QFile::encodeName(folder.filePath(name)));
    // Empty reads as unset.
    for (const char *name : {"REELHUE_CAMERA", "REELHUE_MICROPHONE", "REELHUE_RESOURCES"}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, QByteArray());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("EGL_PLATFORM"))
        qputenv("EGL_PLATFORM", "surfaceless");
    qputenv("REELHUE_ANIMATIONS", "instant");
}
