#pragma once

#include "platform/capture/CaptureDeviceInput.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace capture {

// How opening a device ended.
struct DeviceOpenResult {
    media::MediaType type = media::MediaType::Video; // a camera (Video) or a microphone (Audio)
    std::shared_ptr<CaptureDevice> device; // null when there is no device of the kind
    std::shared_ptr<CaptureDeviceInput> input; // null when it could not be opened
    QString error; // why it could not be opened
    bool notAnswering = false; // it did not answer in time

    // A device that is there (or did not say) could not be had.
    bool failed() const { return !input && (device || notAnswering); }

    // The texts a user is shown when the device could not be opened: a title, and a message
    // that says why.
    QString failureTitle() const;
    QString failureMessage() const;
};

// Opens a camera or microphone on a thread of its own, since a device (a stuck driver, a
// stream server that never sends) may never answer. Whatever happens, the answer comes on the
// main thread within the answer time: the opened input, or why it failed. An open still
// waiting then is abandoned: FFmpeg gives up as soon as it next looks, and a device that does
// not let it look (a pipe without a writer) keeps only that thread, which no screen waits for;
// the process's end (core::endWorkers()) abandons every open and waits for it a while.
// Cancelling, or destroying the object, drops the answer; once it has answered it deletes
// itself. Main thread.
class DeviceOpening : public QObject {
    Q_OBJECT
public:
    using Lookup = std::function<std::shared_ptr<CaptureDevice>()>;
    using Done = std::function<void(DeviceOpenResult)>;

    static constexpr std::chrono::milliseconds kAnswerTime{6000};

    // Starts at once: `lookup` finds the device on the opening thread (listing devices may
    // wait on a sound server too); `done` runs once, on the main thread, unless cancelled.
    DeviceOpening(media::MediaType type, Lookup lookup, Done done, QObject *parent = nullptr,
        std::chrono::milliseconds answerTime = kAnswerTime);
    ~DeviceOpening() override;

    bool isPending() const { return static_cast<bool>(m_done); }
    void cancel();

private:
    struct Shared {
        std::atomic<bool> abandoned{false};
    };
    void finish(DeviceOpenResult result);

    const media::MediaType m_type;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    Done m_done;
    QTimer m_deadline;
};

} // namespace capture
