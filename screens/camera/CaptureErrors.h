#pragma once

#include "platform/capture/MovieRecorder.h"
#include "platform/media/AssetTrack.h"
#include "screens/camera/CaptureManagerDelegate.h"

#include <QString>

// What the camera screen tells the user when a device or a recording fails: the errors' domain,
// their codes, and the texts of a device that stopped delivering.

extern const QString kCaptureErrorDomain;

enum CaptureErrorCode {
    kVideoUnavailable = 0,
    kRecordingFailed = 1,
    kRemoveFailed = 2,
    kDeviceLocked = 3,
    kNoSound = 4,
    kDeviceStopped = 5,
    kNoCamera = 6,
    kSaveFailed = 7
};

// A device stopped delivering before a recording got anything from it, or while nothing was
// being recorded: nothing was recorded, and what is left to save.
CaptureError stoppedBeforeRecordingError(media::MediaType device, bool earlierTake);

// A device stopped delivering during a recording: it stopped, and what is left to save.
CaptureError stoppedDuringRecordingError(
    media::MediaType device, const capture::RecordingOutcome &outcome, bool earlierTake);
