#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/AssetTrack.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace media {

// Timed media: a file (Asset::fromFile) or a composition built in memory. A file's facts
// (duration, tracks) are read once, either on demand by the first accessor, which then blocks,
// or ahead of time by loadValuesAsynchronously(). A file that is not media, is truncated, or
// states a length or frame rate beyond MediaLimits.h loads as Failed with an error string; a
// file without a video track loads and simply has no video track. A video track's display
// matrix is honoured only as one of the eight turns and flips (DisplayMatrix.h). Accessors may
// be called from any thread once loaded.
class Asset : public std::enable_shared_from_this<Asset> {
public:
    enum class Status { Unknown, Loading, Loaded, Failed };

    // An asset for the file at `path`; nothing is read yet.
    static std::shared_ptr<Asset> fromFile(const QString &path);
    virtual ~Asset() = default;

    // Reads the facts on a background queue (only the first call reads) and then calls
    // `completion` on that queue; callers hop to the main queue themselves.
    void loadValuesAsynchronously(std::function<void()> completion);
    Status status() const;
    // Why loading failed; empty otherwise.
    QString errorString() const;
    // The file behind the asset; empty for a composition.
    QString path() const { return m_path; }

    virtual core::MediaTime duration() const;
    virtual std::vector<std::shared_ptr<AssetTrack>> tracks() const;
    std::vector<std::shared_ptr<AssetTrack>> tracksWithMediaType(MediaType type) const;
    // Where the last of its video tracks ends; zero without video.
    core::MediaTime videoEnd() const;
    std::shared_ptr<AssetTrack> trackWithTrackID(int32_t trackID) const;

protected:
    Asset() = default;

private:
    explicit Asset(QString path);
    void loadOnce() const;

    QString m_path;
    mutable std::once_flag m_loadOnce;
    mutable std::mutex m_mutex;
    mutable Status m_status = Status::Unknown;
    mutable QString m_error;
    mutable core::MediaTime m_duration = core::MediaTime::zero();
    mutable std::vector<std::shared_ptr<AssetTrack>> m_tracks;
};

} // namespace media
