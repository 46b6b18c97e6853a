#pragma once

#include <array>
#include <vector>

// The app's built-in music, computed from a short description of each piece so every run gives
// the same sound: held chords over a bass, plucked arpeggios over a soft pad, or a drum kit of
// kick, snare and hi-hat over a bass line. Stereo at 44100 Hz.
namespace musicsynth {

constexpr int kSampleRate = 44100;

enum class Style { Chords, Arpeggios, Drums };

// A chord as three MIDI note numbers (60 is middle C).
using Chord = std::array<int, 3>;

struct Piece {
    Style style;
    int beatsPerMinute;
    int bars; // of four beats
    std::vector<Chord> chords; // one a bar, repeated for as many bars as the piece has
    unsigned variation; // picks the drum pattern and seeds the drums' noise
};

// The major or minor triad on `root`.
Chord triad(int root, bool minor);

double lengthInSeconds(const Piece &piece);

// The whole piece as planar stereo, peaking at 0.8 of full scale.
void render(const Piece &piece, std::vector<float> &left, std::vector<float> &right);

} // namespace musicsynth
