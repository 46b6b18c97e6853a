#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files of the cross-promotion list in the Documents folder. Any thread.

// The path of `fileName` in the Documents folder.
QString promoDocumentsPath(const QString &fileName);

// Writes `bytes` to `path` through a temporary file that replaces the old one only once it is
// whole, so a reader never meets half a file; false when it could not.
bool promoWriteWhole(const QString &path, const QByteArray &bytes);

// The contents of `path`, or nothing when it is missing, unreadable or larger than `maxBytes`.
std::optional<QByteArray> promoReadFile(const QString &path, qint64 maxBytes);
