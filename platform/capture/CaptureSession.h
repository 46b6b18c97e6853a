#pragma once

#include "platform/capture/CaptureDeviceInput.h"
#include "platform/capture/CaptureSample.h"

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

private:
    struct Reader {
        std::shared_ptr<CaptureDeviceInput> input;
        std::thread thread;
    };
    CaptureSession() = default;
    void startReader(Reader &reader);
    static void stopReader(Reader &reader);
    void readLoop(const std::shared_ptr<CaptureDeviceInput> &input);
    void startIdleReaders();

    mutable std::mutex m_mutex;
    std::list<Reader> m_readers;
    bool m_running = false;
    bool m_configuring = false;

    std::mutex m_outputMutex;
    std::vector<CaptureOutput *> m_outputs;
};

} // namespace capture
