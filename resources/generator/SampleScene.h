#pragma once

#include <QImage>

#include <vector>

// The pictures and sound of the app's sample clip, computed from the frame number alone so
// every run gives the same clip. The picture holds something for every colour tool: all hues at
// full and falling saturation and brightness, a row of skin tones with a moving face-like disc,
// a grey ramp and grey steps, and fine stripes and rings that move.
namespace samplescene {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFramesPerSecond = 30;
constexpr int kSeconds = 4;
constexpr int kFrameCount = kFramesPerSecond * kSeconds;
constexpr int kSampleRate = 44100;

// Frame `index` (0 based) as an RGB32 picture of kWidth x kHeight.
QImage picture(int index);

// `count` stereo sample pairs starting at sample `first`, planar: left then right, in -1..1.
void sound(long first, int count, std::vector<float> &left, std::vector<float> &right);

} // namespace samplescene
