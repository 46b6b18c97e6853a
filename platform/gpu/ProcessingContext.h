#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/gl/GlContext.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace gpu {

class ShaderProgram;

// The filter kit's processing thread and its GL context: all filtering, uploads and read-backs
// of the kit run here, in order. The context is the root of the process's share group, so
// textures made here are visible to every context made to share with it.
// Every member may be called from any thread; program() only on the processing thread.
class ProcessingContext {
public:
    // The one processing context, started on first use and kept for the life of the process.
    // Its queue runs what it was sent and ends when the process ends its workers
    // (core::endWorkers()); work sent after that is not run.
    static ProcessingContext &shared();

    // The kit's GL context, or null (with a warning in reelhue.gpu) when GL could not be set up.
    std::shared_ptr<gl::GlContext> glContext() const { return m_context; }
    bool isValid() const { return m_context != nullptr; }

    void runAsync(std::function<void()> block);
    // Runs `block` on the processing thread and waits; runs it at once when already there.
    void runSync(const std::function<void()> &block);
    bool isProcessingThread() const { return m_queue.isCurrent(); }

    // Takes the kit's context back on the processing thread, after a callback made another
    // context current there (which would keep that context from every other thread).
    void makeCurrent();

    // The linked program for these sources, built once and kept; null when it does not build.
    ShaderProgram *program(const QString &vertexSource, const QString &fragmentSource);

private:
    ProcessingContext();

    core::SerialQueue m_queue{"gpu.processing"};
    std::shared_ptr<gl::GlContext> m_context;
    std::unordered_map<std::string, std::unique_ptr<ShaderProgram>> m_programs;
};

} // namespace gpu
