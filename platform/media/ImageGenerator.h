#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/core/Geometry.h"
#include "platform/core/MediaTime.h"
#include "platform/media/Asset.h"

#include <QImage>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace media {

class VideoTrackReader;

// Pictures of an asset's first video track at chosen times, as RGB images: one at a time on
// the caller's thread, or a list of times in order on a queue of its own. The frame given is
// the one showing at the requested time, which lies within any tolerance a caller allows.
class ImageGenerator {
public:
    explicit ImageGenerator(std::shared_ptr<const Asset> asset);
    ~ImageGenerator();

    // Turns pictures as the track's preferred transform says (portrait clips come out upright).
    void setAppliesPreferredTrackTransform(bool applies) { m_appliesTransform = applies; }
    // Pictures larger than this are scaled down into it, keeping their shape; zero: no limit
    // but the program's own (no side over limits::kMaximumPictureSide).
    void setMaximumSize(core::Size size) { m_maximumSize = size; }
    void setRequestedTimeToleranceBefore(const core::MediaTime &t) { m_toleranceBefore = t; }
    void setRequestedTimeToleranceAfter(const core::MediaTime &t) { m_toleranceAfter = t; }

    // The picture at `time`; a null image with `error` set when there is none (no video track,
    // a time outside the track, undecodable media). `actualTime` gets the frame's own time.
    QImage copyCGImageAtTime(const core::MediaTime &time, core::MediaTime *actualTime = nullptr,
        QString *error = nullptr);

    enum class Result { Succeeded, Failed, Cancelled };
    using Handler = std::function<void(const core::MediaTime &requested, const QImage &image,
        const core::MediaTime &actual, Result result, const QString &error)>;
    // Makes the pictures in order on the generator's queue and calls `handler` there for each.
    void generateCGImagesAsynchronouslyForTimes(
        std::vector<core::MediaTime> times, Handler handler);
    // Times not yet started are answered as cancelled.
    void cancelAllCGImageGeneration();

private:
    std::shared_ptr<const Asset> m_asset;
    bool m_appliesTransform = false;
    core::Size m_maximumSize;
    core::MediaTime m_toleranceBefore = core::MediaTime::invalid();
    core::MediaTime m_toleranceAfter = core::MediaTime::invalid();
    std::mutex m_mutex;
    std::unique_ptr<VideoTrackReader> m_reader;
    std::atomic<int> m_generation{0};
    std::unique_ptr<core::SerialQueue> m_queue;
};

} // namespace media
