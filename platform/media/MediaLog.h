#pragma once

#include <QLoggingCategory>

// Diagnostics of the media layer, under "reelhue.media": warnings show, debug lines only when
// switched on (QT_LOGGING_RULES="reelhue.media.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
