#pragma once

#include <QImage>
#include <QString>

namespace ui {

// The resource picture of that name ("share.png"), loaded as the phone loads named images:
// on a display of scale 2 or more the "@2x" variant is preferred when it exists and comes
// back with a device pixel ratio of 2, so it covers the same points. A null image when the
// resource does not exist. A name without an extension ("resize") names a PNG picture. Any
// thread.
QImage imageNamed(const QString &name);

// The same for a file path rather than a resource name.
QImage imageWithContentsOfFile(const QString &path);

} // namespace ui
