#pragma once

#include "platform/gpu/Output.h"

#include <QImage>

#include <chrono>
#include <functional>
#include <memory>

namespace gpu {

// A still picture as the head of a chain: uploaded once, sent to the targets on every
// processImage(). Any thread.
class StillPicture final : public Output, public std::enable_shared_from_this<StillPicture> {
public:
    // The uploaded picture, or null (with a warning in reelhue.gpu) for a null picture or without
    // GL. Pictures larger than the GL texture limit are scaled down to fit it.
    static std::shared_ptr<StillPicture> create(const QImage &image);

    QSize size() const { return m_size; }

    // Runs the chain on the processing thread; `completion`, when given, runs there after the
    // last target has rendered.
    void processImage(std::function<void()> completion = {});
    // Runs the chain and waits for it at most `timeout`; false when it did not finish in time.
    bool processImageSync(std::chrono::milliseconds timeout);

private:
    StillPicture() = default;

    QSize m_size;
};

} // namespace gpu
