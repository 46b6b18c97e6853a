#pragma once

#include <QStringList>

namespace core {

// The user's preferred languages, most preferred first, as language tags ("en", "zh-Hans",
// "zh-Hant"). The user-defaults key "AppleLanguages" overrides the system's list when set (tests
// set it); otherwise the system locale's UI languages.
QStringList preferredLanguages();

} // namespace core
