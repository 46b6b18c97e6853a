#pragma once

#include "platform/capture/Authorization.h"

#include <cerrno>

// Notes what the process has recorded about opening cameras and microphones, and puts it back
// when it goes, so a case that marks a device refused leaves later cases the marks it found.
class ScopedAuthorization {
public:
    ScopedAuthorization()
        : m_camera(capture::authorizationStatusForMediaType(media::MediaType::Video))
        , m_microphone(capture::authorizationStatusForMediaType(media::MediaType::Audio))
    {
    }
    ~ScopedAuthorization()
    {
        capture::forgetOpenResults();
        restore(media::MediaType::Video, m_camera);
        restore(media::MediaType::Audio, m_microphone);
    }
    ScopedAuthorization(const ScopedAuthorization &) = delete;
    ScopedAuthorization &operator=(const ScopedAuthorization &) = delete;

private:
    static void restore(media::MediaType type, capture::AuthorizationStatus status)
    {
        if (status == capture::AuthorizationStatus::Authorized)
            capture::recordOpenResult(type, 0);
        else if (status == capture::AuthorizationStatus::Denied)
            capture::recordOpenResult(type, EACCES);
    }

    capture::AuthorizationStatus m_camera;
    capture::AuthorizationStatus m_microphone;
};
