#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <array>

// A clip whose every frame tells where its pixels came from and which frame it is: 320 x 180,
// 1.5 s (kFrames) at 30 frames a second with a 440 Hz tone (a trim bar offers its handles only
// on a video of a second or more, and a kept part of it can be trimmed again); its quarters have a
// middle red and no green or blue (top left), full green (top right), full blue (bottom left) or
// both (bottom right), and a block of six 24-pixel squares in its middle spells the frame's number
// in binary, white for a one, black for a zero, each bit flipped where kPattern has a one, so that
// the first frame is not all black.
namespace numberedclip {

constexpr QSize kSize(320, 180);
constexpr int kFramesPerSecond = 30;
constexpr int kFrames = 45;
constexpr int kBits = 6;
constexpr int kPattern = 0b010101;

// The forms the clip comes in: as drawn (landscape); turned a quarter to the right and stored
// so (upright, taller than wide); stored as drawn with a display rotation of -90 degrees, which a
// player turns upright, as phones write their upright clips.
enum class Input { Landscape, Upright, RotationTagged };

// The clip in the form `input`, made once by the ffmpeg command; empty when it cannot be made
// (or a rotation-tagged one carries no display rotation of -90 degrees). The upright forms are
// shorter (frames()), so that checking every edit on them costs less; no edit made on them
// needs a second of video.
QString path(Input input = Input::Landscape);
// The number of frames of the clip in the form `input`.
int frames(Input input);
// The picture a player shows of the clip in the form `input`: its size, and where the drawn
// clip's pixels (those bitCentre and quarters name) land in it.
QSizeF shownSize(Input input);
QTransform shownPlace(Input input);

// The middle of the square that carries bit `bit` (1, 2, 4... for bit 0, 1, 2...), in the
// clip's pixels.
QPointF bitCentre(int bit);

// Points of the four quarters, near the middle and near the corners (top left, top right,
// bottom left, bottom right each time), and the colour of each. Told apart by green and blue
// alone, so a change of red leaves them recognisable, and a raised red shows in all of them.
struct Quarter {
    QPointF centre;
    QColor colour;
};
const std::array<Quarter, 8> &quarters();

} // namespace numberedclip
