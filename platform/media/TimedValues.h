#pragma once

#include "platform/core/MediaTime.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace media {

// Values that take effect at a time and hold until the next one: a track's transform or volume.
template <class T> class TimedValues {
public:
    explicit TimedValues(T initial)
        : m_initial(std::move(initial))
    {
    }

    void set(T value, const core::MediaTime &at)
    {
        auto it = std::find_if(m_values.begin(), m_values.end(),
            [&at](const auto &entry) { return entry.first >= at; });
        if (it != m_values.end() && it->first == at)
            it->second = std::move(value);
        else
            m_values.insert(it, {at, std::move(value)});
    }

    // The newest value set at or before `time`; the initial value before the first.
    T at(const core::MediaTime &time) const
    {
        T result = m_initial;
        for (const auto &[when, value] : m_values) {
            if (when > time)
                break;
            result = value;
        }
        return result;
    }

private:
    T m_initial;
    std::vector<std::pair<core::MediaTime, T>> m_values; // by time
};

} // namespace media
