#include "platform/media/PlayerAudio.h"

#include "platform/media/AudioRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace media {

namespace {
constexpr int kBlockFrames = 1024;
// About 0.1 s ahead: long enough to ride out a slow decode, short enough that a volume change
// is heard at once.
constexpr int kQueueFrames = PlayerAudio::kSampleRate / 10;
constexpr int kPrerollAudioFrames = kBlockFrames * 2;
} // namespace

PlayerAudio::PlayerAudio(std::shared_ptr<const Asset> asset, std::shared_ptr<AudioMixSlot> mix,
    const core::MediaTime &start, float rate)
    : m_asset(std::move(asset))
    , m_mix(std::move(mix))
    , m_start(start)
    , m_rate(rate)
    , m_fifo(kQueueFrames)
    , m_hasAudio(!m_asset->tracksWithMediaType(MediaType::Audio).empty())
{
    if (m_hasAudio)
        m_thread = std::thread([this] { run(); });
}

PlayerAudio::~PlayerAudio()
{
    // The output pulls from the queue, so it goes first; closing the queue frees the renderer.
    m_output.reset();
    m_fifo.close();
    if (m_thread.joinable())
        m_thread.join();
}

bool PlayerAudio::isPrerolled() const
{
    return !m_hasAudio || m_fifo.framesQueued() >= kPrerollAudioFrames;
}

void PlayerAudio::startOutput()
{
    if (m_output)
        return;
    m_output = AudioOutput::create(
        kSampleRate, [this](float *out, int frames) { m_fifo.pop(out, frames); });
}

double PlayerAudio::mediaSecondsPlayed() const
{
    return m_output ? m_output->playedSeconds() * m_rate : 0.0;
}

QString PlayerAudio::error() const
{
    std::lock_guard lock(m_errorMutex);
    return m_error;
}

void PlayerAudio::run()
{
    // Rendering at the output rate divided by the play rate turns the play rate into a speed.
    const int renderRate = std::max(1, static_cast<int>(std::lround(kSampleRate / m_rate)));
    auto volumes = m_mix ? m_mix->get() : nullptr;
    auto renderer = std::make_unique<AudioRenderer>(*m_asset, volumes, renderRate, m_start);
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * SampleFifo::kChannels);
    int64_t framesRendered = 0;
    for (;;) {
        const auto latest = m_mix ? m_mix->get() : nullptr;
        if (latest != volumes) {
            // A new mix is heard from the next block: the renderer is remade where it stands.
            volumes = latest;
            renderer = std::make_unique<AudioRenderer>(*m_asset, volumes, renderRate,
                m_start + core::MediaTime{framesRendered, renderRate});
        }
        renderer->read(block.data(), kBlockFrames);
        if (const QString failed = renderer->error(); !failed.isEmpty()) {
            std::lock_guard lock(m_errorMutex);
            m_error = failed;
            return;
        }
        framesRendered += kBlockFrames;
        if (!m_fifo.push(block.data(), kBlockFrames))
            return;
    }
}

} // namespace media
