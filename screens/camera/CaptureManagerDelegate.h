#pragma once

#include <QString>

class CaptureManager;

// An error the capture manager reports: a domain and code, and the texts an alert shows.
struct CaptureError {
    QString domain;
    int code = 0;
    QString localizedDescription;
    QString localizedFailureReason;
};

// What the capture manager reports to the camera screen, on the main thread. Every report is
// optional: a delegate overrides the ones it answers.
class CaptureManagerDelegate {
public:
    virtual ~CaptureManagerDelegate() = default;
    virtual void removeTimeFromDuration(float seconds) { Q_UNUSED(seconds); }
    // The merge's export moved on (every 0.1 s while it runs).
    virtual void updateProgress() { }
    // The merge ended, whatever its outcome.
    virtual void removeProgress() { }
    virtual void captureManager_didFailWithError(CaptureManager *manager, const CaptureError &error)
    {
        Q_UNUSED(manager);
        Q_UNUSED(error);
    }
    virtual void captureManagerRecordingBegan(CaptureManager *manager) { Q_UNUSED(manager); }
    virtual void captureManagerRecordingFinished(CaptureManager *manager) { Q_UNUSED(manager); }
    virtual void captureManagerStillImageCaptured(CaptureManager *manager) { Q_UNUSED(manager); }
    virtual void captureManagerDeviceConfigurationChanged(CaptureManager *manager)
    {
        Q_UNUSED(manager);
    }
    // The camera and the microphone have answered (opened, failed or not answered in time).
    virtual void captureManagerDevicesOpened(CaptureManager *manager) { Q_UNUSED(manager); }
};
