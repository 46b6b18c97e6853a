#pragma once

#include "editor/Obimg.h"
#include "platform/media/Asset.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <vector>

// The horizontal time strip: square thumbnails of a video, one per step of about a second,
// with half a screen of room before the first and after the last, so the middle of the screen
// marks the current time. Thumbnails are made by a background job and placed on the main
// queue as they come. A new video stops the job of the old one; thumbnails of an old job
// never reach the new strip, and no job outlives the strip. The job can be paused while other
// work needs its memory, and then makes the thumbnails still missing. Main thread only.
class VScrubber : public ui::ScrollView {
    Q_OBJECT
public:
    explicit VScrubber(QWidget *parent = nullptr);
    ~VScrubber() override;

    std::weak_ptr<media::Asset> myass;
    int N = 0;
    int H = 0;
    float duration = 0;

    // Rebuilds the strip for one video whose duration is loaded.
    void setupWithAV(std::shared_ptr<media::Asset> asset);
    // Loads the video's duration and tracks in the background, then rebuilds the strip for it
    // on the main queue, unless the strip is gone by then. The load's outcome is not examined.
    void setupWhenLoaded(std::shared_ptr<media::Asset> asset);
    // Rebuilds the strip for several videos played one after another.
    void setupWithAV2(const std::vector<std::shared_ptr<media::Asset>> &assets);
    // The time in seconds at the strip's centre.
    float curTime() const;
    // Scrolls so `seconds` is at the centre, animated or at once.
    void setPlayTime(float seconds);
    void setPlayTimeNodelay(float seconds);
    // Asks a running job to stop before its next thumbnail; the flag stays until the next build.
    void stop();
    // Stops a running job and waits a short while for it to end.
    void waitFin();
    // Stops the thumbnail job before its next thumbnail, so its decoder lets go of its frames,
    // until resumeThumbnails(); a new video's strip waits too. The thumbnails placed stay.
    void pauseThumbnails();
    // Starts a job for the thumbnails the strip still lacks, if paused.
    void resumeThumbnails();

    // 1 while a job is asked to stop.
    int bstop() const;
    // Thumbnail jobs still running.
    int dcount() const;

private:
    struct Jobs;
    struct Source {
        std::shared_ptr<media::Asset> asset;
        float start = 0; // seconds on the strip where this asset begins
        float length = 0;
    };
    void rebuild(float totalDuration, const std::vector<Source> &sources);
    // Makes the thumbnails of `m_unmade` on a background job.
    void startJob();
    // Places the thumbnail made for `t` seconds on the strip.
    void place(const Obimg &thumbnail, float t);

    std::shared_ptr<Jobs> m_jobs;
    bool m_paused = false;
    // What a job needs to make the strip's thumbnails not yet placed; the sources are let go
    // once the strip is complete.
    std::vector<Source> m_sources;
    float m_step = 1;
    std::vector<float> m_unmade; // seconds on the strip
};
