#pragma once

#include <QObject>

namespace ui {

// How the phone is held, numbered as the platform numbers it.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

// The phone's orientation sensor. The window stands upright on the desktop, so the phone reads
// as held in portrait; setOrientation() stands in for turning it. As on the phone, the sensor
// only reports while someone has asked for orientation notifications (begin and end calls are
// counted); until then the orientation is unknown. Main thread only.
class OrientationSensor : public QObject {
    Q_OBJECT
public:
    static OrientationSensor &shared();

    DeviceOrientation orientation() const;
    void beginGeneratingDeviceOrientationNotifications();
    void endGeneratingDeviceOrientationNotifications();
    bool isGeneratingDeviceOrientationNotifications() const { return m_generating > 0; }

    // The phone was turned; observers hear of it while notifications are generated.
    void setOrientation(DeviceOrientation orientation);

signals:
    void orientationDidChange();

private:
    OrientationSensor() = default;

    DeviceOrientation m_orientation = DeviceOrientation::Portrait;
    int m_generating = 0;
};

} // namespace ui
