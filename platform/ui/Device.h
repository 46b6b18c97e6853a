#pragma once

#include "platform/core/Geometry.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

// The phone or pad the window stands in for: its screen in points, whether it is a pad, and
// its scale (pixels per point). One device is current for the whole process; it is chosen at
// start and read by layout code on the main thread.
struct Device {
    QString name;
    core::Size bounds;
    bool pad = false;
    double scale = 1;

    // The devices the window can show: "small-phone" 320 x 480, "phone-568" 320 x 568,
    // "phone" 375 x 667 (the default) and "pad" 768 x 1024, at the display's scale.
    static QStringList names();
    // The device of that name, or nothing for an unknown name.
    static std::optional<Device> named(const QString &name);
    // The device chosen by `--device <name>` (or `--device=<name>`) among the arguments, else by
    // the REELHUE_DEVICE environment variable, else "phone". An unknown name is reported and
    // the default used.
    static Device fromArguments(const QStringList &arguments);

    static const Device &current();
    static void setCurrent(const Device &device);
};

} // namespace ui
