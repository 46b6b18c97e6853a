#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace media {

// Writes an export's sound on a thread of its own while the pictures are encoded, never past
// what the picture side allows, so the file's sound and pictures stay as closely interleaved as
// when one thread wrote both. Mixed and encoded between the frames, the sound held back the
// picture encoder, whose own threads then waited for frames.
class PacedSoundThread {
public:
    // `writeUntil(n)` writes the sound up to sample n; false when it failed or was cancelled,
    // after which nothing more is written.
    explicit PacedSoundThread(std::function<bool(int64_t)> writeUntil);
    // Stops (as stop()) and waits for the thread.
    ~PacedSoundThread();
    PacedSoundThread(const PacedSoundThread &) = delete;
    PacedSoundThread &operator=(const PacedSoundThread &) = delete;

    // The sound may be written up to sample `samples`; a smaller number than before is ignored.
    void allow(int64_t samples);
    // Lets the write under way end and writes nothing after it, not even what was allowed
    // meanwhile; returns at once.
    void stop();
    // Whether a write failed.
    bool failed() const;
    // Writes the sound up to sample `samples`, waits for it and ends the thread; false when a
    // write failed.
    bool finish(int64_t samples);

private:
    void run();

    std::function<bool(int64_t)> m_writeUntil;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int64_t m_allowed = 0;
    int64_t m_written = 0;
    bool m_stopping = false;
    bool m_writesTheRest = false;
    bool m_failed = false;
    std::thread m_thread;
};

} // namespace media
