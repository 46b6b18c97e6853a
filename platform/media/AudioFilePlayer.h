#pragma once

#include <QString>
#include <QUrl>
#include <memory>

namespace media {

class Asset;
class PlayerAudio;

// Plays one sound file once, from its start, through the audio output: the player a screen
// uses to let the user hear a song before choosing it. It plays on its own once started and
// stops at the end of the sound, or when stopped or destroyed. Main thread only.
class AudioFilePlayer {
public:
    // A player for the file at `url`; null, with `error` set when given, when the file cannot
    // be read or holds no sound.
    static std::unique_ptr<AudioFilePlayer> create(const QUrl &url, QString *error = nullptr);
    ~AudioFilePlayer();
    AudioFilePlayer(const AudioFilePlayer &) = delete;
    AudioFilePlayer &operator=(const AudioFilePlayer &) = delete;

    QUrl url() const { return m_url; }
    // The sound's length in seconds.
    double duration() const { return m_duration; }

    // Starts decoding, so that play() starts without a gap.
    void prepareToPlay();
    // Plays from the start (prepared first when it was not).
    void play();
    // Stops playing; a later play() starts from the start again.
    void stop();
    // From play() until the end of the sound, a failure to decode it, or stop().
    bool isPlaying() const;
    // Seconds of the sound played since play(); 0 when not started.
    double currentTime() const;

private:
    AudioFilePlayer(QUrl url, std::shared_ptr<Asset> asset, double duration);

    QUrl m_url;
    std::shared_ptr<Asset> m_asset;
    double m_duration;
    std::unique_ptr<PlayerAudio> m_audio;
    bool m_started = false;
};

} // namespace media
