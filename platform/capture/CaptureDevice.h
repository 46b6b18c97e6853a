#pragma once

#include "platform/capture/DeviceLocator.h"
#include "platform/core/Geometry.h"
#include "platform/media/AssetTrack.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace capture {

// A camera or a microphone. Cameras are V4L2 devices, the first one "back" and the second
// "front"; microphones are PulseAudio sources, else ALSA devices. A device given by the
// environment (REELHUE_CAMERA, REELHUE_MICROPHONE, an FFmpeg input spec such as
// "lavfi:testsrc2=size=1280x720:rate=30") takes the place of the machine's devices of that
// kind, so a machine without a camera or microphone can still record. Controls (torch, flash,
// focus) are answered "not supported" by devices that lack them. Any thread; changing controls
// needs lockForConfiguration() first.
class CaptureDevice {
public:
    enum class Position { Unspecified, Back, Front };
    enum class TorchMode { Off, On };
    enum class FlashMode { Off, On };
    enum class FocusMode { Locked, AutoFocus, ContinuousAutoFocus };

    // The machine's devices of one kind, in their order.
    static std::vector<std::shared_ptr<CaptureDevice>> devicesWithMediaType(media::MediaType type);
    // The first device of that kind, or null.
    static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(media::MediaType type);
    // The device over a spec (also for devices that appear while the program runs); the same
    // object for the same spec, kind and position.
    static std::shared_ptr<CaptureDevice> withSpec(
        DeviceLocator spec, media::MediaType type, Position position, const QString &name);

    // "format:address", unique among the devices.
    QString uniqueID() const;
    QString localizedName() const { return m_name; }
    const DeviceLocator &spec() const { return m_spec; }
    bool hasMediaType(media::MediaType type) const { return m_type == type; }
    media::MediaType mediaType() const { return m_type; }
    Position position() const { return m_position; }
    // The device node behind a V4L2 camera; empty for other devices.
    QString nodePath() const;

    bool hasFlash() const { return m_controls.flash; }
    bool hasTorch() const { return m_controls.torch; }
    bool isFlashModeSupported(FlashMode mode) const;
    bool isTorchModeSupported(TorchMode mode) const;
    bool isFocusModeSupported(FocusMode mode) const;
    // V4L2 has no common control for a focus point, so no device here supports one.
    bool isFocusPointOfInterestSupported() const { return false; }

    // False with `error` once the device is gone (its node was removed).
    bool lockForConfiguration(QString *error);
    void unlockForConfiguration();
    FlashMode flashMode() const;
    void setFlashMode(FlashMode mode);
    TorchMode torchMode() const;
    void setTorchMode(TorchMode mode);
    FocusMode focusMode() const;
    void setFocusMode(FocusMode mode);
    core::Point focusPointOfInterest() const;
    // 0..1 in both axes; kept only by devices that support a focus point.
    void setFocusPointOfInterest(core::Point point);

private:
    struct ControlSet {
        bool torch = false;
        bool flash = false;
        bool continuousAutoFocus = false;
    };
    CaptureDevice(DeviceLocator spec, media::MediaType type, Position position, QString name);

    DeviceLocator m_spec;
    media::MediaType m_type;
    Position m_position;
    QString m_name;
    ControlSet m_controls;
    mutable std::mutex m_mutex;
    bool m_locked = false;
    FlashMode m_flashMode = FlashMode::Off;
    TorchMode m_torchMode = TorchMode::Off;
    FocusMode m_focusMode = FocusMode::Locked;
    core::Point m_focusPoint{0.5, 0.5};
};

} // namespace capture
