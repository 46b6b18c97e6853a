#pragma once

#include <QString>

namespace core {

// The app's string table: the text shown for an English key in the user's language. The key
// itself comes back when the table has no entry for it.
QString localizedString(const QString &key);

} // namespace core
