#pragma once

#include <chrono>

namespace capture {

// The clock captured media is timed on, in seconds: steady, shared by every input.
inline double captureClock()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace capture
