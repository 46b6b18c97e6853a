#include "resources/generator/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace musicsynth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double frequencyOf(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Sums sound into the two channels; every voice adds its own samples from its start.
class Mix {
public:
    explicit Mix(size_t samples)
        : m_left(samples, 0.0)
        , m_right(samples, 0.0)
    {
    }

    // Adds `voice(t)` (t in seconds from the start) for `seconds` from `start`, panned from
    // -1 (left) to 1 (right).
    void add(double start, double seconds, double pan, const std::function<double(double)> &voice)
    {
        const auto first = static_cast<size_t>(std::lround(start * kSampleRate));
        const auto count = static_cast<size_t>(std::lround(seconds * kSampleRate));
        const double leftGain = std::sqrt((1 - pan) / 2);
        const double rightGain = std::sqrt((1 + pan) / 2);
        for (size_t i = 0; i < count && first + i < m_left.size(); ++i) {
            const double v = voice(double(i) / kSampleRate);
            m_left[first + i] += v * leftGain;
            m_right[first + i] += v * rightGain;
        }
    }

    // Scales the whole mix so its loudest sample is at `peak`, as floats.
    void finish(double peak, std::vector<float> &left, std::vector<float> &right) const
    {
        double loudest = 1e-9;
        for (size_t i = 0; i < m_left.size(); ++i)
            loudest = std::max({loudest, std::abs(m_left[i]), std::abs(m_right[i])});
        const double gain = peak / loudest;
        left.resize(m_left.size());
        right.resize(m_right.size());
        for (size_t i = 0; i < m_left.size(); ++i) {
            left[i] = float(m_left[i] * gain);
            right[i] = float(m_right[i] * gain);
        }
    }

private:
    std::vector<double> m_left;
    std::vector<double> m_right;
};

// A tone with a few harmonics, which sounds rounder than a bare sine.
double organ(double frequency, double t)
{
    const double phase = kTwoPi * frequency * t;
    return std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
}

// Rises over `attack`, holds, and falls over `release` before `length`.
double envelope(double t, double length, double attack, double release)
{
    return std::clamp(std::min(t / attack, (length - t) / release), 0.0, 1.0);
}

void addBass(Mix &mix, const Chord &chord, double barStart, double beat)
{
    for (int b : {0, 2}) {
        const double f = frequencyOf(chord[0] - 24);
        mix.add(barStart + b * beat, beat * 2, 0,
            [f](double t) { return 0.5 * std::sin(kTwoPi * f * t) * std::exp(-t * 2.5); });
    }
}

void addHeldChord(Mix &mix, const Chord &chord, double barStart, double barLength, double level)
{
    const double pans[] = {-0.5, 0, 0.5};
    for (int i = 0; i < 3; ++i) {
        const double f = frequencyOf(chord[i]);
        mix.add(barStart, barLength, pans[i],
            [=](double t) { return level * organ(f, t) * envelope(t, barLength, 0.08, 0.25); });
    }
}

void addArpeggio(Mix &mix, const Chord &chord, double barStart, double beat)
{
    // Up and down the chord and its octave, in eighth notes.
    const int steps[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int n = 0; n < 8; ++n) {
        const int note = steps[n] == 3 ? chord[0] + 12 : chord[steps[n]];
        const double f = frequencyOf(note + 12);
        const double pan = n % 2 == 0 ? -0.4 : 0.4;
        mix.add(barStart + n * beat / 2, beat * 2, pan, [f](double t) {
            return 0.6 * organ(f, t) * std::exp(-t * 5) * std::min(1.0, t * 400);
        });
    }
}

// A reproducible stream of white noise in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed)
        : m_state(seed * 2654435761u + 1)
    {
    }
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t m_state;
};

void addKick(Mix &mix, double at)
{
    mix.add(at, 0.4, 0, [](double t) {
        // The pitch falls from 120 Hz towards 45 Hz; the phase is the integral of that.
        const double phase = kTwoPi * (45 * t + 75 * (1 - std::exp(-t * 30)) / 30);
        return 0.9 * std::sin(phase) * std::exp(-t * 9);
    });
}

void addSnare(Mix &mix, double at, Noise &noise)
{
    std::vector<double> burst(size_t(0.25 * kSampleRate));
    for (double &v : burst)
        v = noise.next();
    mix.add(at, 0.25, 0.15, [burst](double t) {
        const size_t i = std::min(burst.size() - 1, size_t(t * kSampleRate));
        return 0.5 * burst[i] * std::exp(-t * 18)
            + 0.4 * std::sin(kTwoPi * 185 * t) * std::exp(-t * 25);
    });
}

void addHat(Mix &mix, double at, Noise &noise, double level)
{
    // The difference of neighbouring noise samples keeps only the hiss.
    std::vector<double> burst(size_t(0.06 * kSampleRate) + 1);
    for (double &v : burst)
        v = noise.next();
    mix.add(at, 0.06, -0.3, [burst, level](double t) {
        const size_t i = std::min(burst.size() - 2, size_t(t * kSampleRate));
        return level * (burst[i + 1] - burst[i]) * std::exp(-t * 70);
    });
}

// Sixteenth-note patterns of one bar: kick, snare, hi-hat ('x' loud, 'o' soft).
struct DrumPattern {
    const char *kick;
    const char *snare;
    const char *hat;
};

const DrumPattern kDrumPatterns[] = {
    {"x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x."},
    {"x.....x...x.....", "....x.......x..o", "x.ox.ox.ox.ox.ox"},
    {"x..x..x...x..x..", "....x..o....x...", "xoxoxoxoxoxoxoxo"},
};

void addDrumBar(Mix &mix, const DrumPattern &pattern, double barStart, double beat, Noise &noise)
{
    for (int step = 0; step < 16; ++step) {
        const double at = barStart + step * beat / 4;
        if (pattern.kick[step] == 'x')
            addKick(mix, at);
        if (pattern.snare[step] != '.')
            addSnare(mix, at, noise);
        if (pattern.hat[step] != '.')
            addHat(mix, at, noise, pattern.hat[step] == 'x' ? 0.35 : 0.15);
    }
}

} // namespace

Chord triad(int root, bool minor)
{
    return {root, root + (minor ? 3 : 4), root + 7};
}

double lengthInSeconds(const Piece &piece)
{
    return piece.bars * 4 * 60.0 / piece.beatsPerMinute;
}

void render(const Piece &piece, std::vector<float> &left, std::vector<float> &right)
{
    const double beat = 60.0 / piece.beatsPerMinute;
    // Half a second more, so the last notes ring out rather than stop dead.
    Mix mix(size_t(std::lround((lengthInSeconds(piece) + 0.5) * kSampleRate)));
    Noise noise(piece.variation);
    const DrumPattern &pattern
        = kDrumPatterns[piece.variation % (sizeof kDrumPatterns / sizeof kDrumPatterns[0])];
    for (int bar = 0; bar < piece.bars; ++bar) {
        const Chord &chord = piece.chords[size_t(bar) % piece.chords.size()];
        const double start = bar * 4 * beat;
        switch (piece.style) {
        case Style::Chords:
            addHeldChord(mix, chord, start, 4 * beat, 0.35);
            addBass(mix, chord, start, beat);
            break;
        case Style::Arpeggios:
            addArpeggio(mix, chord, start, beat);
            addHeldChord(mix, chord, start, 4 * beat, 0.1);
            break;
        case Style::Drums:
            addDrumBar(mix, pattern, start, beat, noise);
            addBass(mix, chord, start, beat);
            break;
        }
    }
    mix.finish(0.8, left, right);
}

} // namespace musicsynth
