/*
 * Reads VmRSS from /proc/self/status and keeps its peak on a sampling thread that runs from
 * construction to destruction.
 */
#include "ResidentMemory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

double residentMb()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    // VmRSS is in kB: 2048000 kB gives 2000 MB.
    return kb < 0 ? -1 : kb / 1024.0;
}

ResidentPeak::ResidentPeak()
    : m_sampler([this] {
        while (!m_stop.load()) {
            const double now = residentMb();
            // Only the sampler writes m_peak, so load-then-store loses no higher value.
            if (now > m_peak.load())
                m_peak.store(now);
            // Often enough to catch a burst of a few frames at 4K (33 MB each).
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    })
{
}

ResidentPeak::~ResidentPeak()
{
    // Stopped within one 10 ms sleep.
    m_stop.store(true);
    m_sampler.join();
}
