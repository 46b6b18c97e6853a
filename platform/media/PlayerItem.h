#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/Asset.h"
#include "platform/media/AudioMix.h"
#include "platform/media/MutableVideoComposition.h"

#include <QObject>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace media {

// The audio mix in force, shared with the thread that plays an item's sound, so a change is
// heard at once. Any thread.
class AudioMixSlot {
public:
    void set(std::shared_ptr<const AudioMix> mix)
    {
        std::lock_guard lock(m_mutex);
        m_mix = std::move(mix);
    }
    std::shared_ptr<const AudioMix> get() const
    {
        std::lock_guard lock(m_mutex);
        return m_mix;
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const AudioMix> m_mix;
};

// What a player plays: an asset or a composition, with the video composition its frames go
// through and the audio mix that sets each audio track's volume. Reading the asset's facts
// starts when the item is made; status, loaded ranges and the end of playback are reported by
// signals on the main thread. Main thread.
class PlayerItem final : public QObject {
    Q_OBJECT
public:
    // An item that was ready fails later when its media turns out to be unreadable while it
    // plays or seeks.
    enum class Status { Unknown, ReadyToPlay, Failed };

    static std::shared_ptr<PlayerItem> create(std::shared_ptr<Asset> asset);

    const std::shared_ptr<Asset> &asset() const { return m_asset; }
    // Without a video composition the asset's first video track plays as it is.
    void setVideoComposition(std::shared_ptr<const MutableVideoComposition> composition);
    const std::shared_ptr<const MutableVideoComposition> &videoComposition() const
    {
        return m_videoComposition;
    }
    // Replaces the volumes; a playing item sounds the new ones at once.
    void setAudioMix(std::shared_ptr<const AudioMix> mix);
    std::shared_ptr<const AudioMix> audioMix() const { return m_audioMix->get(); }
    const std::shared_ptr<AudioMixSlot> &audioMixSlot() const { return m_audioMix; }

    Status status() const { return m_status; }
    // Why the item failed; empty otherwise.
    QString errorString() const { return m_error; }
    // Invalid until the item is ready to play.
    core::MediaTime duration() const { return m_duration; }
    // The asset's tracks, in the asset's order, once they are known; empty before.
    std::vector<std::shared_ptr<AssetTrack>> tracks() const;
    // The parts of the timeline that can play without waiting: all of a ready item, since
    // every source is a local file.
    std::vector<core::TimeRange> loadedTimeRanges() const { return m_loaded; }
    // Where playback of this item stands, kept by the player it is current in.
    core::MediaTime currentTime() const { return m_currentTime; }

signals:
    void statusChanged();
    void loadedTimeRangesChanged();
    // Playback reached the end of the item.
    void didPlayToEndTime();
    // Playback stopped short of the end: the media could not be read (errorString() says
    // why). Sent after statusChanged() reported the failure.
    void failedToPlayToEndTime();

private:
    friend class Player;
    explicit PlayerItem(std::shared_ptr<Asset> asset);
    void finishLoading();
    // Marks a ready item failed and reports it.
    void fail(const QString &error);
    void setCurrentTime(const core::MediaTime &time) { m_currentTime = time; }

    std::shared_ptr<Asset> m_asset;
    std::shared_ptr<const MutableVideoComposition> m_videoComposition;
    std::shared_ptr<AudioMixSlot> m_audioMix = std::make_shared<AudioMixSlot>();
    Status m_status = Status::Unknown;
    QString m_error;
    core::MediaTime m_duration = core::MediaTime::invalid();
    std::vector<core::TimeRange> m_loaded;
    core::MediaTime m_currentTime = core::MediaTime::zero();
};

} // namespace media
