#pragma once

#include <functional>

namespace media {
class ExportSession;
}

// Carries an export's progress to a callback: a timer calls updateProgress with the exporter.
// It reverses nothing. Main thread.
class VideoReverse {
public:
    using ProgressFunc = std::function<void(float)>;

    const ProgressFunc &perfunc() const { return m_perfunc; }
    void setPerfunc(ProgressFunc perfunc) { m_perfunc = std::move(perfunc); }
    // Calls `perfunc` with the exporter's progress, 0 to 1.
    void updateProgress(const media::ExportSession &session) const;

private:
    ProgressFunc m_perfunc;
};
