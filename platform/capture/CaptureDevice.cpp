/*
 * Finds capture devices through libavdevice and keeps one shared object per format and URL,
 * holding its torch, flash and focus modes. A video4linux2 device has its hardware controls
 * queried once when the object is created, and torch and focus changes are sent to that node. For
 * other devices only the mode is stored. Modes change only between lockForConfiguration and
 * unlockForConfiguration, and all mode state sits behind the device's mutex.
 */
#include "platform/capture/CaptureDevice.h"

#include "platform/capture/Libavdevice.h"
#include "platform/capture/V4l2Controls.h"

#include <QFileInfo>
#include <QHash>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

namespace capture {

namespace {

const QString kV4l2 = QStringLiteral("video4linux2");

// Both the long and the short format name count, so either form of a spec yields a node path.
bool isV4l2(const QString &format)
{
    return format == kV4l2 || format == QLatin1String("v4l2");
}

// The devices one libavdevice input format lists, as specs of that format.
std::vector<std::pair<DeviceLocator, QString>> listedDevices(const char *format)
{
    registerDevices();
    std::vector<std::pair<DeviceLocator, QString>> devices;
    const AVInputFormat *input = av_find_input_format(format);
    AVDeviceInfoList *list = nullptr;
    // An unknown format, a failed listing or an empty list all give an empty result, which callers
    // treat as no devices.
    if (!input || avdevice_list_input_sources(input, nullptr, nullptr, &list) < 0 || !list)
        return devices;
    for (int i = 0; i < list->nb_devices; ++i) {
        const AVDeviceInfo *info = list->devices[i];
        // PulseAudio lists what each output plays as a ".monitor" source: no microphone.
        if (QByteArray(info->device_name).endsWith(".monitor"))
            continue;
        devices.push_back(
            {DeviceLocator{QString::fromLatin1(format), QString::fromUtf8(info->device_name)},
                QString::fromUtf8(info->device_description)});
    }
    avdevice_free_list_devices(&list);
    return devices;
}

} // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::withSpec(
    DeviceLocator spec, media::MediaType type, Position position, const QString &name)
{
    // One object per device for the whole run, so a torch switched on through one lookup is
    // seen as on by the next.
    static std::mutex registryMutex;
    static QHash<QString, std::shared_ptr<CaptureDevice>> registry;
    // The key matches uniqueID(), so two lookups of the same format and URL share one entry.
    const QString key = spec.format + QLatin1Char(':') + spec.url;
    std::lock_guard lock(registryMutex);
    auto &device = registry[key];
    // A stored device looked up with another type or position is replaced; earlier holders keep
    // the old object, whose modes stay apart from the new one's.
    if (!device || device->m_type != type || device->m_position != position)
        device.reset(new CaptureDevice(std::move(spec), type, position, name));
    return device;
}

std::vector<std::shared_ptr<CaptureDevice>> CaptureDevice::devicesWithMediaType(
    media::MediaType type)
{
    const bool video = type == media::MediaType::Video;
    std::vector<std::shared_ptr<CaptureDevice>> devices;
    // An environment spec overrides listing entirely and gives one device: a camera at the back or
    // a microphone.
    if (auto spec
        = DeviceLocator::fromEnvironment(video ? "REELHUE_CAMERA" : "REELHUE_MICROPHONE")) {
        devices.push_back(withSpec(*spec, type, video ? Position::Back : Position::Unspecified,
            video ? QStringLiteral("Camera") : QStringLiteral("Microphone")));
        return devices;
    }
    auto listed = video ? listedDevices("video4linux2") : listedDevices("pulse");
    // ALSA is asked only when PulseAudio lists no microphone.
    if (!video && listed.empty())
        listed = listedDevices("alsa");
    for (size_t i = 0; i < listed.size(); ++i) {
        Position position = Position::Unspecified;
        // By listing order: the first camera is Back, the second Front, and any further ones
        // Unspecified.
        if (video)
            position = i == 0 ? Position::Back : (i == 1 ? Position::Front : Position::Unspecified);
        devices.push_back(withSpec(listed[i].first, type, position, listed[i].second));
    }
    return devices;
}

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(media::MediaType type)
{
    const auto devices = devicesWithMediaType(type);
    return devices.empty() ? nullptr : devices.front();
}

CaptureDevice::CaptureDevice(
    DeviceLocator spec, media::MediaType type, Position position, QString name)
    : m_spec(std::move(spec))
    , m_type(type)
    , m_position(position)
    , m_name(std::move(name))
{
    // Devices of other formats skip the hardware query.
    if (const QString node = nodePath(); !node.isEmpty()) {
        const v4l2::Controls controls = v4l2::queryControls(node);
        m_controls = {controls.torch, controls.flash, controls.continuousAutoFocus};
    }
}

QString CaptureDevice::uniqueID() const
{
    return m_spec.format + QLatin1Char(':') + m_spec.url;
}

QString CaptureDevice::nodePath() const
{
    return isV4l2(m_spec.format) ? m_spec.url : QString();
}

bool CaptureDevice::isFlashModeSupported(FlashMode mode) const
{
    // Off is always supported; any other flash mode needs the flash control.
    return mode == FlashMode::Off || m_controls.flash;
}

bool CaptureDevice::isTorchModeSupported(TorchMode mode) const
{
    return mode == TorchMode::Off || m_controls.torch;
}

bool CaptureDevice::isFocusModeSupported(FocusMode mode) const
{
    // Locked is always supported; continuous autofocus needs its control, and any other mode is
    // refused.
    return mode == FocusMode::Locked
        || (mode == FocusMode::ContinuousAutoFocus && m_controls.continuousAutoFocus);
}

bool CaptureDevice::lockForConfiguration(QString *error)
{
    const QString node = nodePath();
    // Only a v4l2 node is checked for presence; a device of another format always locks.
    if (!node.isEmpty() && !QFileInfo::exists(node)) {
        if (error)
            *error = QStringLiteral("The device %1 is no longer connected.").arg(m_name);
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_locked = true;
    return true;
}

void CaptureDevice::unlockForConfiguration()
{
    std::lock_guard lock(m_mutex);
    m_locked = false;
}

CaptureDevice::FlashMode CaptureDevice::flashMode() const
{
    std::lock_guard lock(m_mutex);
    return m_flashMode;
}

// A flash fires for still pictures only; recording movies just keeps the chosen mode.
void CaptureDevice::setFlashMode(FlashMode mode)
{
    std::lock_guard lock(m_mutex);
    // Outside a lock, or for an unsupported mode, the call is silently ignored.
    if (!m_locked || !isFlashModeSupported(mode))
        return;
    m_flashMode = mode;
}

CaptureDevice::TorchMode CaptureDevice::torchMode() const
{
    std::lock_guard lock(m_mutex);
    return m_torchMode;
}

void CaptureDevice::setTorchMode(TorchMode mode)
{
    std::lock_guard lock(m_mutex);
    if (!m_locked || !isTorchModeSupported(mode))
        return;
    // Without a torch control only Off passes the support check, and it is stored without touching
    // hardware. With a control, a failed switch leaves the recorded mode as it was.
    if (m_controls.torch && !v4l2::setTorch(nodePath(), mode == TorchMode::On)) {
        qCWarning(lcCapture) << "the torch of" << m_name << "did not switch";
        return;
    }
    m_torchMode = mode;
}

CaptureDevice::FocusMode CaptureDevice::focusMode() const
{
    std::lock_guard lock(m_mutex);
    return m_focusMode;
}

void CaptureDevice::setFocusMode(FocusMode mode)
{
    std::lock_guard lock(m_mutex);
    if (!m_locked || !isFocusModeSupported(mode))
        return;
    // A failed hardware change keeps the old mode, so focusMode() still reports the last mode that
    // was applied.
    if (m_controls.continuousAutoFocus
        && !v4l2::setContinuousAutoFocus(nodePath(), mode == FocusMode::ContinuousAutoFocus)) {
        qCWarning(lcCapture) << "the focus of" << m_name << "did not change";
        return;
    }
    m_focusMode = mode;
}

core::Point CaptureDevice::focusPointOfInterest() const
{
    std::lock_guard lock(m_mutex);
    return m_focusPoint;
}

void CaptureDevice::setFocusPointOfInterest(core::Point point)
{
    std::lock_guard lock(m_mutex);
    // Ignored unless the device is locked and the point is supported, as with the mode setters.
    if (m_locked && isFocusPointOfInterestSupported())
        m_focusPoint = point;
}

} // namespace capture
