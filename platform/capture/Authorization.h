#pragma once

#include "platform/media/AssetTrack.h"

#include <optional>

namespace capture {

// Whether the user lets the program use the cameras or the microphones. A device node that
// exists but cannot be opened for lack of permission means "denied"; a kind of device that
// was never opened is "not determined"; a successful open means "authorized". Restricted is
// kept for callers that tell it apart, though nothing on this platform produces it.
enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

// The status an attempt to open a device tells (an errno value, 0 for success); nothing when
// the failure says nothing about permission (the device is missing or busy).
std::optional<AuthorizationStatus> authorizationStatusForOpenError(int error);

// The newest status for cameras (Video) or microphones (Audio). Any thread.
AuthorizationStatus authorizationStatusForMediaType(media::MediaType type);

// Records the outcome of opening a device of that kind (errno, 0 for success); every device
// input calls this when it opens its device. Any thread.
void recordOpenResult(media::MediaType type, int error);

// Forgets every recorded open: both kinds are "not determined" again, as at start-up. For a
// test that needs a start with nothing opened in a process that has run other tests.
void forgetOpenResults();

} // namespace capture
