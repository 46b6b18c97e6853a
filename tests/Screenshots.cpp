/*
 * Finds the screenshot folder from the environment, creating it when needed, and saves a PNG grab
 * of a widget there.
 */
#include "tests/Screenshots.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

QString screenshotFolder()
{
    QString folder = qEnvironmentVariable("REELHUE_SCREENSHOTS");
    if (folder.isEmpty()) {
        // The tests' home lies in the build tree: <build>/test-home.
        const QString home = qEnvironmentVariable("REELHUE_TEST_HOME");
        // For a home of <build>/test-home, dir() is <build>, which gives <build>/screenshots.
        folder = QFileInfo(home).dir().filePath(QStringLiteral("screenshots"));
    }
    QDir().mkpath(folder);
    return folder;
}

bool saveScreenshot(QWidget *window, const QString &fileName)
{
    return window->grab().save(QDir(screenshotFolder()).filePath(fileName), "PNG");
}

} // namespace testsupport
