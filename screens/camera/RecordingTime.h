#pragma once

#include <QString>

// The camera screen's time label for `duration` seconds: "mm:ss.t", cut (not rounded) to
// tenths, so 65.35 shows "01:05.3".
QString recordingTimeText(float duration);
