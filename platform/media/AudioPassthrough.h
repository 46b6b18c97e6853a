#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/Asset.h"
#include "platform/media/AudioMix.h"

#include <QString>
#include <atomic>
#include <functional>

namespace media {

// Copies already-encoded AAC sound into an M4A file without decoding it, when an asset's
// sound is one AAC stream laid without gaps over the exported range and no mix changes its
// volume. Used by the exporter on its own thread.
class AudioPassthrough {
public:
    // True when `range` of the asset's sound can be copied as it is.
    static bool possible(const Asset &asset, const AudioMix *mix, const core::TimeRange &range);

    // Writes the M4A file; false with `error` set, or when `cancelled` was raised.
    static bool write(const QString &path, const Asset &asset, const core::TimeRange &range,
        bool fastStart, const std::atomic<bool> &cancelled,
        const std::function<void(float)> &progress, QString *error);
};

} // namespace media
