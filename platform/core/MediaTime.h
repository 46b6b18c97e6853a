#pragma once

#include <cstdint>

namespace core {

// A rational time {value / timescale seconds}, as media files count time. A timescale of 0
// marks an invalid time.
struct MediaTime {
    int64_t value = 0;
    int32_t timescale = 0;

    static MediaTime zero() { return {0, 1}; }
    static MediaTime invalid() { return {0, 0}; }
    // Seconds at the given timescale (600 is the one the editor uses), rounded to nearest.
    static MediaTime fromSeconds(double seconds, int32_t timescale = 600);

    bool isValid() const { return timescale > 0; }
    double seconds() const;
    // The same instant at another timescale, rounded to nearest.
    MediaTime convertScale(int32_t newTimescale) const;

    MediaTime operator+(const MediaTime &o) const;
    MediaTime operator-(const MediaTime &o) const;
    bool operator==(const MediaTime &o) const { return compare(*this, o) == 0; }
    bool operator<(const MediaTime &o) const { return compare(*this, o) < 0; }
    bool operator<=(const MediaTime &o) const { return compare(*this, o) <= 0; }
    bool operator>(const MediaTime &o) const { return compare(*this, o) > 0; }
    bool operator>=(const MediaTime &o) const { return compare(*this, o) >= 0; }

    // -1, 0 or 1; an invalid time sorts before every valid one.
    static int compare(const MediaTime &x, const MediaTime &y);
};

MediaTime minTime(const MediaTime &x, const MediaTime &y);
MediaTime maxTime(const MediaTime &x, const MediaTime &y);

// A start and a duration.
struct TimeRange {
    MediaTime start = MediaTime::zero();
    MediaTime duration = MediaTime::zero();

    static TimeRange fromStartEnd(MediaTime start, MediaTime end) { return {start, end - start}; }
    MediaTime end() const { return start + duration; }
    bool isEmpty() const { return duration.value == 0; }
    bool contains(const MediaTime &t) const { return t >= start && t < end(); }
    TimeRange intersection(const TimeRange &o) const;
    bool operator==(const TimeRange &o) const = default;
};

} // namespace core
