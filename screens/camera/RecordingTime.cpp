/*
 * Counts whole tenths once, then splits them: 3925 tenths gives "06:32.5".
 */
#include "screens/camera/RecordingTime.h"

#include <cmath>

QString recordingTimeText(float duration)
{
    const int tenths = static_cast<int>(std::floor(duration * 10.0));
    return QString::asprintf("%02d:%02d.%01d", tenths / 600, (tenths / 10) % 60, tenths % 10);
}
