/*
 * Reads a device spec written as "<part>:<rest>", either from text or from an environment
 * variable, where an unset or empty variable yields nothing.
 */
#include "platform/capture/DeviceSpec.h"

namespace capture {

std::optional<DeviceSpec> DeviceSpec::parse(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The text splits at its first colon, so "alsa:hw:1,0" gives "alsa" and "hw:1,0". A colon that
    // is absent, first or last yields nothing.
    if (colon <= 0 || colon == text.size() - 1)
        return std::nullopt;
    return DeviceSpec{text.left(colon).trimmed(), text.mid(colon + 1)};
}

std::optional<DeviceSpec> DeviceSpec::fromEnvironment(const char *variable)
{
    const QString text = qEnvironmentVariable(variable);
    if (text.isEmpty())
        return std::nullopt;
    return parse(text);
}

} // namespace capture
