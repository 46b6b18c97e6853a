/*
 * Range and label arithmetic of the trim screen, needing no widgets.
 */
#include "screens/trim/TrimRules.h"

#include <cmath>

namespace trimrules {

namespace {
constexpr float kShortest = 0.1f;
} // namespace

std::pair<float, float> initialRange(float st, float et, float length)
{
    // Both presets 0 means none: a 60 s clip opens on [12, 48].
    if (st == 0 && et == 0)
        return {length / 5, length - length / 5};
    return {st >= 0 && st <= length ? st : 0, et <= length ? et : length};
}

std::pair<float, float> reportedRange(float st, float et)
{
    if (std::abs(et - st) >= kShortest)
        return {st, et};
    // st 5, et 5.05 gives [4.95, 5.05]; st 0.05, et 0.08 gives [0.05, 0.15].
    if (st > kShortest)
        return {et - kShortest, et};
    return {st, st + kShortest};
}

float resultLength(float st, float et, float duration, int mode)
{
    // In cut mode, st 10 and et 40 on a 60 s clip leave 30 s.
    return mode == 1 ? st + duration - et : et - st;
}

QString timeText(float t)
{
    const int whole = static_cast<int>(t);
    const int s = whole % 3600;
    // The fraction is truncated: 61.97 gives tenths 9, reading "01:01.9".
    const int tenths = static_cast<int>((t - static_cast<float>(whole)) * 10);
    return QString::asprintf("%02d:%02d.%d", s / 60, s % 60, tenths);
}

QString lengthText(float length)
{
    return QString::asprintf("< %.1f s >", double(length));
}

} // namespace trimrules
