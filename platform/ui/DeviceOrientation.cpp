/*
 * Keeps one process-wide sensor, allocated on the first call to shared() and never deleted,
 * holding the last orientation set and a count of outstanding begin calls. While the count is zero
 * the orientation reads as unknown and changes are silent.
 */
#include "platform/ui/DeviceOrientation.h"

namespace ui {

OrientationSensor &OrientationSensor::shared()
{
    static OrientationSensor *sensor = new OrientationSensor();
    return *sensor;
}

DeviceOrientation OrientationSensor::orientation() const
{
    return m_generating > 0 ? m_orientation : DeviceOrientation::Unknown;
}

void OrientationSensor::beginGeneratingDeviceOrientationNotifications()
{
    ++m_generating;
}

void OrientationSensor::endGeneratingDeviceOrientationNotifications()
{
    // An extra end call leaves the count at zero instead of going negative.
    if (m_generating > 0)
        --m_generating;
}

void OrientationSensor::setOrientation(DeviceOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    // Stored even while nothing is generated, so a later begin call reads it, with no signal for
    // the change made before.
    m_orientation = orientation;
    if (m_generating > 0)
        emit orientationDidChange();
}

} // namespace ui

#include "moc_DeviceOrientation.cpp"
