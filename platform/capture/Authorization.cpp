/*
 * Keeps the newest permission status for cameras and for microphones in two process-wide values
 * behind one mutex; device opens update them through recordOpenResult and readers query them.
 */
#include "platform/capture/Authorization.h"

#include <cerrno>
#include <mutex>

namespace capture {

namespace {

std::mutex statusMutex;
AuthorizationStatus cameraStatus = AuthorizationStatus::NotDetermined;
AuthorizationStatus microphoneStatus = AuthorizationStatus::NotDetermined;

AuthorizationStatus &statusFor(media::MediaType type)
{
    // Every media type other than Video shares the microphone status.
    return type == media::MediaType::Video ? cameraStatus : microphoneStatus;
}

} // namespace

std::optional<AuthorizationStatus> authorizationStatusForOpenError(int error)
{
    if (error == 0)
        return AuthorizationStatus::Authorized;
    if (error == EACCES || error == EPERM)
        return AuthorizationStatus::Denied;
    return std::nullopt;
}

AuthorizationStatus authorizationStatusForMediaType(media::MediaType type)
{
    std::lock_guard lock(statusMutex);
    return statusFor(type);
}

void recordOpenResult(media::MediaType type, int error)
{
    const auto status = authorizationStatusForOpenError(error);
    // An open that fails for another reason, such as ENOENT or EBUSY, leaves the earlier status in
    // place.
    if (!status)
        return;
    std::lock_guard lock(statusMutex);
    statusFor(type) = *status;
}

void forgetOpenResults()
{
    std::lock_guard lock(statusMutex);
    cameraStatus = AuthorizationStatus::NotDetermined;
    microphoneStatus = AuthorizationStatus::NotDetermined;
}

} // namespace capture
