#pragma once

#include "editor/SLVideoViewDelegate.h"
#include "engine/VideoItem.h"
#include "platform/core/Geometry.h"
#include "platform/core/MediaTime.h"
#include "platform/media/Asset.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerLayerWidget.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
namespace ui {
class ImageView;
}

// The player view: plays one asset or composition, shows a play badge while paused and a
// running time label, starts and pauses on a tap, applies a rate and a volume, and reports to
// its delegate. Main thread only.
class SLVideoView : public QWidget {
    Q_OBJECT
public:
    // Playback states.
    static constexpr int64_t kEnded = 0;
    static constexpr int64_t kPlaying = 1;
    static constexpr int64_t kPaused = 2;

    // A string with a URL scheme is used as a URL (only local files play), any other non-empty
    // string as a file path; an empty string gives a view without a player.
    static SLVideoView *initWithFrame_contentUrl(
        const core::Rect &frame, const QString &url, QWidget *parent = nullptr);
    static SLVideoView *initWithFrame2_contentUrl(
        const core::Rect &frame, std::shared_ptr<media::Asset> asset, QWidget *parent = nullptr);
    // Plays a render item: its composition with its audio mix and video composition.
    static SLVideoView *initWithFrame3_contentUrl(
        const core::Rect &frame, const std::shared_ptr<VideoItem> &item, QWidget *parent = nullptr);

    SLVideoViewDelegate *delegate = nullptr;
    media::PlayerLayerWidget::VideoGravity videoModel
        = media::PlayerLayerWidget::VideoGravity::ResizeAspect;

    int timeScale() const { return m_timeScale; }
    double totalTime() const { return m_totalTime; }
    media::Player *player() const { return m_player; }
    media::PlayerLayerWidget *layer() const { return m_layer; }
    double currentTime = 0;
    float r = 1.0f;
    float v = 1.0f;
    int64_t playbackState = kEnded;
    std::shared_ptr<media::Asset> myass;
    ui::ImageView *imagePlay = nullptr;
    QLabel *labelTime = nullptr;
    QImage art;
    ui::ImageView *ua = nullptr;
    ui::ImageView *waterlayer = nullptr;
    ui::ImageView *shapelayer = nullptr;
    QWidget *topview = nullptr;

    // Replaces the item being played by a render item's, with its overlay pictures.
    void switchAss3(const std::shared_ptr<VideoItem> &item);
    // Replaces the item being played by a plain asset's, without overlays.
    void switchAss(std::shared_ptr<media::Asset> asset);

    void play();
    void pause();
    void repeatPlaying();
    int isPlaying() const;
    void seekToTime(float seconds);
    void speed(const core::MediaTime &time);
    void changeSpeed(float rate);
    void changeVolumn(float volume);
    void mute();
    void unmute();
    void unmute2_gain2(float gain1, float gain2);
    void stop();
    void setArt(const QImage &image);

    void setFrame(const core::Rect &frame);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit SLVideoView(const core::Rect &frame, QWidget *parent);
    void setSource(std::shared_ptr<media::Asset> asset,
        const std::shared_ptr<VideoItem> &renderItem = nullptr);
    static std::shared_ptr<media::PlayerItem> playerItemFor(const std::shared_ptr<VideoItem> &item);
    // A plain asset's item, its pictures turned upright.
    static std::shared_ptr<media::PlayerItem> plainPlayerItem(
        const std::shared_ptr<media::Asset> &asset);
    ui::ImageView *overlayView(const LayerBase &layer, const QImage &picture);
    void buildViews();
    void observe(const std::shared_ptr<media::PlayerItem> &item);
    void stopObserving();
    void replaceItem(std::shared_ptr<media::PlayerItem> item);
    void statusChanged();
    void loadedTimeRangesChanged();
    void checkState();
    void setCur(float seconds);
    void monitoringPlayback(const std::shared_ptr<media::PlayerItem> &item);
    double availableDuration() const;
    void moviePlayDidEnd();
    void handleTap();
    void applyGains(const std::vector<float> &gains);
    void removeOverlays();

    QPointer<media::Player> m_player;
    media::PlayerLayerWidget *m_layer = nullptr;
    int m_timeScale = 0;
    double m_totalTime = 0;
    int m_observ = 0; // 0: no periodic observer
    std::vector<QMetaObject::Connection> m_observations;
};
