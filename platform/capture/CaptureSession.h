#pragma once

#include "platform/capture/CaptureDeviceInput.h"
#include "platform/capture/CaptureSample.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace capture {

// Runs capture devices and feeds what they deliver to its outputs (recorders, previews). It
// holds at most one input of each kind (a camera and a microphone); while running, each input
// is read on a thread of its own. Inputs may be added and removed while it runs; changes made
// between beginConfiguration() and commitConfiguration() take effect together at the commit.
// Any thread; outputs are called on the reading threads.
class CaptureSession {
public:
    static std::shared_ptr<CaptureSession> create();
    ~CaptureSession();
    CaptureSession(const CaptureSession &) = delete;
    CaptureSession &operator=(const CaptureSession &) = delete;

    // False for an input already added, or when the session has an input of the same kind.
    bool canAddInput(const std::shared_ptr<CaptureDeviceInput> &input) const;
    void addInput(std::shared_ptr<CaptureDeviceInput> input);
    void removeInput(const std::shared_ptr<CaptureDeviceInput> &input);
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs() const;

    void beginConfiguration();
    void commitConfiguration();

    void startRunning();
    // Stops reading every input and waits for the reading threads to end.
    void stopRunning();
    bool isRunning() const;

    // Outputs are not owned; an output removes itself before it goes away.
    void addOutput(CaptureOutput *output);
    void removeOutput(CaptureOutput *output);

    // The picture format of the camera input, or nothing without one.
    std::optional<CaptureSource::VideoFormat> videoFormat() const;
    // The sound rate of the microphone input, or 0 without one.
    int audioSampleRate() const;
    // Whether the input of that kind stopped delivering on its own (its device went away or its
    // source ran dry) since it was last started. Set before the outputs hear of it.
    bool inputHasStopped(media::MediaType type) const;

private:
    struct Reader {
        std::shared_ptr<CaptureDeviceInput> input;
        std::thread thread;
        // Shared with the reading thread, which must not wait for m_mutex: stopping a reader
        // holds it while joining the thread.
        std::shared_ptr<std::atomic<bool>> stopped = std::make_shared<std::atomic<bool>>(false);
    };
    CaptureSession() = default;
    void startReader(Reader &reader);
    static void stopReader(Reader &reader);
    void readLoop(const std::shared_ptr<CaptureDeviceInput> &input, std::atomic<bool> &stopped);
    void startIdleReaders();

    mutable std::mutex m_mutex;
    std::list<Reader> m_readers;
    bool m_running = false;
    bool m_configuring = false;

    std::mutex m_outputMutex;
    std::vector<CaptureOutput *> m_outputs;
};

} // namespace capture
