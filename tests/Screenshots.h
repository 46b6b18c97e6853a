#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// The folder screenshots are kept in: REELHUE_SCREENSHOTS when set, else "screenshots" in the
// build tree. Made when missing.
QString screenshotFolder();

// Saves a picture of `window` as it is drawn now under `fileName` ("settings.png") in the
// screenshot folder; false when it could not.
bool saveScreenshot(QWidget *window, const QString &fileName);

} // namespace testsupport
