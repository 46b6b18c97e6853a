#pragma once

#include <QString>
#include <QStringList>

// The app's built-in music: the resource folder "track.bundle", a folder per category holding
// that category's tracks.
namespace trackbundle {

// The full path of `relative` ("Pop", "Pop/Sea.mp4") inside "track.bundle" in the resources.
QString pathOf(const QString &relative);

// The names of the entries of `relative` inside "track.bundle" ("" for the bundle itself),
// last name first by plain character order; empty when that folder is missing.
QStringList entriesDescending(const QString &relative);

} // namespace trackbundle
