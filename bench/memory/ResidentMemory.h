#pragma once

#include <atomic>
#include <thread>

// The process's resident memory as the kernel counts it (VmRSS of /proc/self/status), in MB;
// -1 when it cannot be read.
double residentMb();

// Samples residentMb() on a thread of its own every few milliseconds from its construction to
// its destruction, keeping the highest figure seen.
class ResidentPeak {
public:
    ResidentPeak();
    ~ResidentPeak();
    ResidentPeak(const ResidentPeak &) = delete;
    ResidentPeak &operator=(const ResidentPeak &) = delete;

    // The highest figure sampled so far.
    double peakMb() const { return m_peak.load(); }

private:
    std::atomic<double> m_peak{0};
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};
