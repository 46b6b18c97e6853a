#include "platform/gpu/ProcessingContext.h"

#include "platform/core/ProcessEnd.h"
#include "platform/gpu/GpuLog.h"
#include "platform/gpu/ShaderProgram.h"

// Resources of a static library must be registered by hand; outside any namespace.
static void initialiseShaderResources()
{
    Q_INIT_RESOURCE(gpu_shaders);
}

namespace gpu {

ProcessingContext &ProcessingContext::shared()
{
    // Never destroyed: GL objects are released on this queue until the process ends its
    // workers, and dropped after that.
    static ProcessingContext *context = new ProcessingContext;
    return *context;
}

ProcessingContext::ProcessingContext()
{
    initialiseShaderResources();
    m_queue.sync([this] {
        m_context = gl::GlContext::create();
        if (m_context && !m_context->makeCurrent())
            m_context.reset();
        if (!m_context)
            qCWarning(lcGpu).noquote() << QStringLiteral("no GL context, pictures pass unchanged");
    });
    // Every other worker may leave GL work here, so the queue is one of the last to end.
    core::atProcessEnd(core::EndStep::LastQueues, [this] {
        m_queue.async([] { gl::GlContext::clearCurrent(); });
        m_queue.finish();
    });
}

void ProcessingContext::runAsync(std::function<void()> block)
{
    m_queue.async([this, block = std::move(block)] {
        makeCurrent();
        block();
    });
}

void ProcessingContext::runSync(const std::function<void()> &block)
{
    m_queue.sync([this, &block] {
        makeCurrent();
        block();
    });
}

void ProcessingContext::makeCurrent()
{
    if (m_context && gl::GlContext::current() != m_context)
        m_context->makeCurrent();
}

ShaderProgram *ProcessingContext::program(
    const QString &vertexSource, const QString &fragmentSource)
{
    const std::string key = (vertexSource + QChar(0) + fragmentSource).toStdString();
    auto found = m_programs.find(key);
    if (found != m_programs.end())
        return found->second.get();
    // A failed build is remembered too, so a broken program is not rebuilt for every frame.
    std::unique_ptr<ShaderProgram> program = ShaderProgram::build(vertexSource, fragmentSource);
    ShaderProgram *result = program.get();
    m_programs.emplace(key, std::move(program));
    return result;
}

} // namespace gpu
