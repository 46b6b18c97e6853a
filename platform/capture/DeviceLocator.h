#pragma once

#include <QString>
#include <optional>

namespace capture {

// Where a capture device's media comes from, as FFmpeg opens it: an input format of
// libavdevice or libavformat ("video4linux2", "pulse", "alsa", "lavfi") and the address that
// format understands ("/dev/video0", "default", "testsrc2=size=1280x720:rate=30").
struct DeviceLocator {
    QString format;
    QString url;

    // Reads "format:address", the form REELHUE_CAMERA and REELHUE_MICROPHONE take; the address
    // is everything after the first colon. Nothing for a text without a format or an address.
    static std::optional<DeviceLocator> parse(const QString &text);
    // The same from an environment variable; nothing when it is unset or empty.
    static std::optional<DeviceLocator> fromEnvironment(const char *variable);

    bool operator==(const DeviceLocator &) const = default;
};

} // namespace capture
