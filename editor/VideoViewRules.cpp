/*
 * Implements the player rules that need no player. It formats whole seconds as "m:ss", gives one
 * or two audio tracks their own gains, and turns a source string into a URL.
 */
#include "editor/VideoViewRules.h"

#include <algorithm>

namespace videoview {

QString playTimeText(double seconds)
{
    // Narrowed through float before truncating toward zero, so 75.9 becomes 75, which reads
    // "1:15".
    const int whole = static_cast<int>(static_cast<float>(seconds));
    return QString::asprintf("%d:%02d", whole / 60, whole % 60);
}

std::vector<float> trackGains(int audioTrackCount, float volume, float gain1, float gain2)
{
    // A negative track count gives an empty list.
    std::vector<float> gains(static_cast<size_t>(std::max(audioTrackCount, 0)), volume);
    if (gains.size() == 1) {
        gains[0] = gain2;
    } else if (gains.size() == 2) {
        gains[0] = gain1;
        gains[1] = gain2;
    }
    return gains;
}

QUrl sourceUrl(const QString &source)
{
    if (source.isEmpty())
        return {};
    // Strict parsing lets a malformed string fall back to a local file path instead of becoming a
    // broken URL.
    const QUrl url(source, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return url;
    return QUrl::fromLocalFile(source);
}

} // namespace videoview
