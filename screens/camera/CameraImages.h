#pragma once

#include <QString>

// The camera screen's top-panel pictures, drawn by the resource generator.
namespace cameraimages {

inline const QString flashOn = QStringLiteral("camera-flash-on.png");
inline const QString flashOff = QStringLiteral("camera-flash-off.png");
inline const QString cameraSwitch = QStringLiteral("camera-switch.png");

} // namespace cameraimages
