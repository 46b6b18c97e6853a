/*
 * Checks that a local file opens and holds sound before making a player, then builds the sound
 * pipeline lazily. prepareToPlay() makes the PlayerAudio, play() starts its output, and stop()
 * destroys it, so the next play() begins at zero. Play state is read from the media seconds the
 * PlayerAudio reports as played, measured against the asset's duration.
 */
#include "platform/media/AudioFilePlayer.h"

#include "platform/media/Asset.h"
#include "platform/media/MediaLog.h"
#include "platform/media/PlayerAudio.h"

#include <algorithm>

namespace media {

std::unique_ptr<AudioFilePlayer> AudioFilePlayer::create(const QUrl &url, QString *error)
{
    const auto fail = [&](const QString &why) {
        qCWarning(lcMedia).noquote() << "cannot play" << url.toString() << ":" << why;
        if (error)
            *error = why;
        return std::unique_ptr<AudioFilePlayer>();
    };
    if (!url.isLocalFile())
        return fail(QStringLiteral("not a file"));
    std::shared_ptr<Asset> asset = Asset::fromFile(url.toLocalFile());
    // The first accessor reads the file; only then does the status tell.
    const double seconds = asset->duration().seconds();
    if (asset->status() == Asset::Status::Failed)
        return fail(asset->errorString());
    if (asset->tracksWithMediaType(MediaType::Audio).empty())
        return fail(QStringLiteral("the file holds no sound"));
    return std::unique_ptr<AudioFilePlayer>(new AudioFilePlayer(url, std::move(asset), seconds));
}

AudioFilePlayer::AudioFilePlayer(QUrl url, std::shared_ptr<Asset> asset, double duration)
    : m_url(std::move(url))
    , m_asset(std::move(asset))
    , m_duration(duration)
{
}

AudioFilePlayer::~AudioFilePlayer() = default;

void AudioFilePlayer::prepareToPlay()
{
    // Calling it again while prepared keeps the existing audio.
    if (!m_audio)
        m_audio = std::make_unique<PlayerAudio>(m_asset, nullptr, core::MediaTime::zero(), 1.0f);
}

void AudioFilePlayer::play()
{
    prepareToPlay();
    m_audio->startOutput();
    m_started = true;
}

void AudioFilePlayer::stop()
{
    m_audio.reset();
    m_started = false;
}

bool AudioFilePlayer::isPlaying() const
{
    // Playback ends when the played seconds reach the duration; m_started guards m_audio, since
    // stop() clears both together.
    return m_started && m_audio->error().isEmpty() && m_audio->mediaSecondsPlayed() < m_duration;
}

double AudioFilePlayer::currentTime() const
{
    // Capped at the duration, because the played count may run past it.
    return m_started ? std::min(m_audio->mediaSecondsPlayed(), m_duration) : 0.0;
}

} // namespace media
