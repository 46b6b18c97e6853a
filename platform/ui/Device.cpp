/*
 * Builds Device values from a fixed table of names and point sizes, with the scale read from the
 * primary screen when each value is built. A function-local static holds the current device,
 * starting as the default on first use; setCurrent overwrites it and current returns a reference
 * to it. fromArguments picks a name from the environment and arguments and falls back to the
 * default.
 */
#include "platform/ui/Device.h"

#include "platform/ui/UiLog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>
#include <optional>

namespace ui {

namespace {

struct Entry {
    const char *name;
    double width;
    double height;
    bool pad;
};

constexpr Entry kDevices[] = {
    {"small-phone", 320, 480, false},
    {"phone-568", 320, 568, false},
    {"phone", 375, 667, false},
    {"pad", 768, 1024, true},
};

constexpr const char *kDefaultName = "phone";

// The display's pixels per point; 1 before a display exists.
double displayScale()
{
    // A ratio below 1 is raised to 1.
    if (auto *screen = QGuiApplication::primaryScreen())
        return std::max(1.0, screen->devicePixelRatio());
    return 1;
}

Device &currentDevice()
{
    // The default name is in kDevices, so named() returns a value here; the scale is read once, on
    // first use.
    static Device device = *Device::named(QString::fromLatin1(kDefaultName));
    return device;
}

} // namespace

QStringList Device::names()
{
    QStringList list;
    for (const Entry &entry : kDevices)
        list << QString::fromLatin1(entry.name);
    return list;
}

std::optional<Device> Device::named(const QString &name)
{
    for (const Entry &entry : kDevices) {
        if (name == QLatin1String(entry.name))
            return Device{name, {entry.width, entry.height}, entry.pad, displayScale()};
    }
    return std::nullopt;
}

Device Device::fromArguments(const QStringList &arguments)
{
    QString name = qEnvironmentVariable("REELHUE_DEVICE");
    // Every argument is scanned, so the last one wins: "--device pad --device=phone-568" gives
    // phone-568. A trailing "--device" with no value is ignored, and any argument overrides the
    // environment.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--device") && i + 1 < arguments.size())
            name = arguments.at(i + 1);
        else if (argument.startsWith(QLatin1String("--device=")))
            name = argument.mid(9);
    }
    // No environment variable, no argument or an empty "--device=" all give the default.
    if (name.isEmpty())
        name = QString::fromLatin1(kDefaultName);
    if (auto device = named(name))
        return *device;
    qCWarning(lcUi, "unknown device \"%s\"; known devices: %s", qPrintable(name),
        qPrintable(names().join(QLatin1String(", "))));
    return *named(QString::fromLatin1(kDefaultName));
}

const Device &Device::current()
{
    return currentDevice();
}

void Device::setCurrent(const Device &device)
{
    currentDevice() = device;
}

} // namespace ui
