#pragma once

#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureSource.h"

#include <memory>

namespace capture {

// A device opened for a capture session. Making one opens the device, which also records
// whether the user lets the program use that kind of device (Authorization.h). Made on any
// thread but the main one (a device may never answer); the session reads its source on a
// thread of its own.
class CaptureDeviceInput {
public:
    // Null with `error` set when the device cannot be opened. The open waits on the device, so
    // callers on the main thread go through DeviceOpening; setting `abandon` makes a waiting
    // open give up soon.
    static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(
        std::shared_ptr<CaptureDevice> device, QString *error = nullptr,
        const std::atomic<bool> *abandon = nullptr);

    const std::shared_ptr<CaptureDevice> &device() const { return m_device; }
    CaptureSource &source() const { return *m_source; }

private:
    CaptureDeviceInput(
        std::shared_ptr<CaptureDevice> device, std::unique_ptr<CaptureSource> source);

    std::shared_ptr<CaptureDevice> m_device;
    std::unique_ptr<CaptureSource> m_source;
};

} // namespace capture
