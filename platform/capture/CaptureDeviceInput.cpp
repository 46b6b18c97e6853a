/*
 * Builds a capture input by opening a CaptureSource over the device's spec and kind, then pairing
 * the device with that source. A null device or a failed open yields null with `error` set.
 */
#include "platform/capture/CaptureDeviceInput.h"

#include "platform/capture/Authorization.h"
#include "platform/capture/Libavdevice.h"

namespace capture {

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    std::shared_ptr<CaptureDevice> device, QString *error, const std::atomic<bool> *abandon)
{
    QString failure;
    if (!device) {
        if (error)
            *error = QStringLiteral("no device");
        return nullptr;
    }
    int openError = 0;
    auto source
        = CaptureSource::open(device->spec(), device->mediaType(), &failure, &openError, abandon);
    // Every open attempt is recorded, failed ones included: openError is 0 when the open
    // succeeded, else the failure's errno.
    recordOpenResult(device->mediaType(), openError);
    if (!source) {
        qCWarning(lcCapture).noquote() << failure;
        if (error)
            *error = failure;
        return nullptr;
    }
    return std::shared_ptr<CaptureDeviceInput>(
        new CaptureDeviceInput(std::move(device), std::move(source)));
}

CaptureDeviceInput::CaptureDeviceInput(
    std::shared_ptr<CaptureDevice> device, std::unique_ptr<CaptureSource> source)
    : m_device(std::move(device))
    , m_source(std::move(source))
{
}

} // namespace capture
