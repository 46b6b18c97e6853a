/*
 * Builds the CaptureError values for a capture device that stopped delivering. Each carries the
 * shared domain, the code kDeviceStopped, a localised title and a message that names the camera or
 * microphone and says which take survives.
 */
#include "screens/camera/CaptureErrors.h"

#include "platform/core/StringTable.h"

const QString kCaptureErrorDomain = QStringLiteral("CaptureManager");

namespace {

CaptureError deviceStoppedError(const QString &reason)
{
    return {kCaptureErrorDomain, kDeviceStopped,
        core::localizedString(QStringLiteral("Recording stopped")), reason};
}

QString stoppedDelivering(media::MediaType device)
{
    // Any media type other than video is named as the microphone.
    return device == media::MediaType::Video ? QStringLiteral("The camera stopped delivering")
                                             : QStringLiteral("The microphone stopped delivering");
}

} // namespace

CaptureError stoppedBeforeRecordingError(media::MediaType device, bool earlierTake)
{
    const QString stopped = stoppedDelivering(device);
    return deviceStoppedError(earlierTake
            ? QStringLiteral("%1 before anything was recorded. The take before it is kept.")
                  .arg(stopped)
            : QStringLiteral("%1 before anything was recorded, so there is no take.").arg(stopped));
}

CaptureError stoppedDuringRecordingError(
    media::MediaType device, const capture::RecordingOutcome &outcome, bool earlierTake)
{
    // An outcome with an error kept nothing from this recording, so it gets the same text as a
    // stop before recording.
    if (!outcome.error.isEmpty())
        return stoppedBeforeRecordingError(device, earlierTake);
    // The seconds are given to one decimal place, so 4.56 reads as 4.6.
    return deviceStoppedError(
        QStringLiteral("%1, so the recording ended there. The %2 seconds "
                       "recorded before it are kept as the take.")
            .arg(stoppedDelivering(device), QString::number(outcome.seconds, 'f', 1)));
}
