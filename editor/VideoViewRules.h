#pragma once

#include <QString>
#include <QUrl>
#include <vector>

// The rules of the player view that need no player: what the time label reads, which volume
// each audio track gets, and how a source string becomes a location.
namespace videoview {

// "m:ss" for a play time in seconds, whole seconds truncated: 75.9 reads "1:15".
QString playTimeText(double seconds);

// The volume of each of `audioTrackCount` audio tracks, in track order: every track at
// `volume`; then a single track at `gain2`, or two tracks at `gain1` and `gain2`. Any other
// count keeps every track at `volume`.
std::vector<float> trackGains(int audioTrackCount, float volume, float gain1, float gain2);

// A string with a URL scheme ("file:", "http:") as that URL; any other non-empty string as a
// local file path. Empty for an empty string.
QUrl sourceUrl(const QString &source);

} // namespace videoview
