/*
 * Exact arithmetic on rational media times. Sums and differences first bring both operands to a
 * shared timescale, while comparison cross-multiplies instead of converting. Operations on an
 * operand whose timescale is not positive give an invalid time, and comparison sorts that time
 * first. TimeRange builds on these, so its ends and intersections share the same rounding and
 * choice of scale.
 */
#include "platform/core/MediaTime.h"

#include <cmath>
#include <numeric>

namespace core {

MediaTime MediaTime::fromSeconds(double seconds, int32_t timescale)
{
    if (timescale <= 0 || !std::isfinite(seconds))
        return invalid();
    // Rounded to nearest with halves away from zero: 1.5 s at 600 gives 900.
    return {static_cast<int64_t>(std::llround(seconds * timescale)), timescale};
}

double MediaTime::seconds() const
{
    if (!isValid())
        return 0;
    return static_cast<double>(value) / timescale;
}

MediaTime MediaTime::convertScale(int32_t newTimescale) const
{
    if (!isValid() || newTimescale <= 0)
        return invalid();
    if (newTimescale == timescale)
        return *this;
    // Scaled through long double before rounding: 900/600 moved to timescale 1000 gives 1500.
    const long double v = static_cast<long double>(value) * newTimescale / timescale;
    return {static_cast<int64_t>(std::llround(v)), newTimescale};
}

namespace {

// Both times brought to one timescale: their least common multiple when it stays small,
// otherwise the finer of the two.
int32_t commonScale(const MediaTime &x, const MediaTime &y)
{
    const int64_t l = std::lcm<int64_t>(x.timescale, y.timescale);
    // 600 and 44100 share 88200, so 1/600 + 1/44100 becomes 147/88200 + 2/88200 = 149/88200.
    if (l <= 1'000'000'000)
        return static_cast<int32_t>(l);
    return std::max(x.timescale, y.timescale);
}

} // namespace

MediaTime MediaTime::operator+(const MediaTime &o) const
{
    if (!isValid() || !o.isValid())
        return invalid();
    const int32_t s = commonScale(*this, o);
    return {convertScale(s).value + o.convertScale(s).value, s};
}

MediaTime MediaTime::operator-(const MediaTime &o) const
{
    if (!isValid() || !o.isValid())
        return invalid();
    const int32_t s = commonScale(*this, o);
    return {convertScale(s).value - o.convertScale(s).value, s};
}

int MediaTime::compare(const MediaTime &x, const MediaTime &y)
{
    if (!x.isValid() || !y.isValid())
        return x.isValid() == y.isValid() ? 0 : (x.isValid() ? 1 : -1);
    // Cross-multiplied in 128 bits so no timescale pair can overflow.
    const __int128 l = static_cast<__int128>(x.value) * y.timescale;
    const __int128 r = static_cast<__int128>(y.value) * x.timescale;
    return l < r ? -1 : (l > r ? 1 : 0);
}

MediaTime minTime(const MediaTime &x, const MediaTime &y) { return y < x ? y : x; }
MediaTime maxTime(const MediaTime &x, const MediaTime &y) { return x < y ? y : x; }

TimeRange TimeRange::intersection(const TimeRange &o) const
{
    const MediaTime s = maxTime(start, o.start);
    const MediaTime e = minTime(end(), o.end());
    // Disjoint or touching ranges give an empty range at the later start, with a zero duration in
    // that start's timescale.
    if (e <= s)
        return {s, MediaTime{0, s.timescale}};
    return fromStartEnd(s, e);
}

} // namespace core
