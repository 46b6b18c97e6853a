#pragma once

#include <GLES2/gl2.h>

#include <QByteArray>

#include <functional>
#include <vector>

namespace gl {

// An attribute name bound to a location before the program links.
struct AttributeBinding {
    GLuint location;
    const char *name;
};

// Where a program's build reports go: a stage that does not compile (GL_VERTEX_SHADER or
// GL_FRAGMENT_SHADER) with its info log, and the link with its info log (empty when the linker
// said nothing) and whether it linked.
struct ProgramLogs {
    std::function<void(GLenum stage, const QByteArray &log)> compileFailed;
    std::function<void(const QByteArray &log, bool linked)> linked;
};

// Compiles both stages, binds the attributes, links, and returns the program; 0 when a stage
// does not compile or the program does not link. The shaders are deleted either way. Needs a
// current context.
GLuint buildProgram(const QByteArray &vertexSource, const QByteArray &fragmentSource,
    const std::vector<AttributeBinding> &attributes, const ProgramLogs &logs);

} // namespace gl
