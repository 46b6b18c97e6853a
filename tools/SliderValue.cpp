#include "tools/SliderValue.h"

#include <cmath>

namespace {

// Kept in single precision on purpose: 0.145f x 100 is 14.5 in float, which rounds to 15,
// while the same product in double lies just below 14.5.
float hundredths(float value)
{
    const float scaled = value * 100.0f;
    return std::roundf(scaled);
}

} // namespace

float roundHundredths(float value)
{
    return hundredths(value) / 100.0f;
}

QString sliderLabel(float value)
{
    const int n = int(hundredths(value));
    return n > 0 ? QString::asprintf("+%d", n) : QString::asprintf("%d", n);
}
