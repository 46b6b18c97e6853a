/*
 * Splits "format:address" at its first colon, trimming only the format, and reads the same form
 * from an environment variable.
 */
#include "platform/capture/DeviceLocator.h"

namespace capture {

std::optional<DeviceLocator> DeviceLocator::parse(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Rejects text with no colon (-1), with an empty format (colon first) or with an empty address
    // (colon last).
    if (colon <= 0 || colon == text.size() - 1)
        return std::nullopt;
    return DeviceLocator{text.left(colon).trimmed(), text.mid(colon + 1)};
}

std::optional<DeviceLocator> DeviceLocator::fromEnvironment(const char *variable)
{
    const QString text = qEnvironmentVariable(variable);
    if (text.isEmpty())
        return std::nullopt;
    return parse(text);
}

} // namespace capture
