/*
 * Mixes an asset's audio tracks with one AudioTrackReader per track. Each track is read into a
 * scratch buffer, scaled by its mix volume and added to the output.
 */
#include "platform/media/AudioRenderer.h"

#include <algorithm>

namespace media {

AudioRenderer::AudioRenderer(const Asset &asset, std::shared_ptr<const AudioMix> mix,
    int sampleRate, const core::MediaTime &start)
    : m_mix(std::move(mix))
    , m_rate(sampleRate)
    , m_start(start)
{
    for (const auto &track : asset.tracksWithMediaType(MediaType::Audio)) {
        m_readers.push_back(std::make_unique<AudioTrackReader>(*track, sampleRate, start));
        // m_trackIDs runs parallel to m_readers, so index t names reader t's track.
        m_trackIDs.push_back(track->trackID());
    }
}

void AudioRenderer::read(float *out, int frames)
{
    const size_t samples = static_cast<size_t>(frames) * kChannels;
    std::fill(out, out + samples, 0.0f);
    m_part.resize(samples);
    // A chunk takes the volume in force at its start; chunks are short next to volume steps.
    const core::MediaTime at = m_start + core::MediaTime{m_position, m_rate};
    for (size_t t = 0; t < m_readers.size(); ++t) {
        m_readers[t]->read(m_part.data(), frames);
        const float volume = m_mix ? m_mix->volumeAt(m_trackIDs[t], at) : 1.0f;
        for (size_t i = 0; i < samples; ++i)
            out[i] += m_part[i] * volume;
    }
    // Clipping after the sum keeps loud overlapping tracks within [-1, 1].
    for (size_t i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    m_position += frames;
}

QString AudioRenderer::error() const
{
    // The first reader with an error speaks for all of them.
    for (const auto &reader : m_readers)
        if (!reader->error().isEmpty())
            return reader->error();
    return {};
}

} // namespace media
