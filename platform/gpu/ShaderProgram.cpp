/*
 * Builds linked shader programs and logs any compile or link failure to the kit's category. It
 * caches uniform locations per program and draws the one full-viewport quad every pass renders
 * with.
 */
#include "platform/gpu/ShaderProgram.h"

#include "platform/gl/GlProgram.h"
#include "platform/gpu/GpuLog.h"

namespace gpu {

std::unique_ptr<ShaderProgram> ShaderProgram::build(
    const QString &vertexSource, const QString &fragmentSource)
{
    gl::ProgramLogs logs;
    logs.compileFailed = [](GLenum stage, const QByteArray &log) {
        qCWarning(lcGpu).noquote() << (stage == GL_VERTEX_SHADER ? "vertex" : "fragment")
                                   << "shader does not compile:" << log.trimmed();
    };
    logs.linked = [](const QByteArray &log, bool linked) {
        if (!linked)
            qCWarning(lcGpu).noquote() << "program does not link:" << log.trimmed();
    };
    // Attribute locations are fixed before linking, so drawQuad can feed the same attribute
    // indices to every program.
    const GLuint program = gl::buildProgram(vertexSource.toUtf8(), fragmentSource.toUtf8(),
        {{kPositionAttribute, "position"}, {kTextureCoordinateAttribute, "inputTextureCoordinate"}},
        logs);
    // On failure the caller gets null, which ProcessingContext also caches.
    if (!program)
        return {};
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram()
{
    glDeleteProgram(m_id);
}

void ShaderProgram::use() const
{
    glUseProgram(m_id);
}

// Names the program lacks are cached too, with location -1, so each later lookup skips the GL
// query.
GLint ShaderProgram::uniform(const QByteArray &name)
{
    auto found = m_uniforms.constFind(name);
    if (found != m_uniforms.cend())
        return *found;
    const GLint location = glGetUniformLocation(m_id, name.constData());
    m_uniforms.insert(name, location);
    return location;
}

void ShaderProgram::drawQuad()
{
    // Four corners in triangle-strip order cover the viewport; texture coordinate (0, 0) falls at
    // the bottom-left corner (-1, -1).
    static const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat coordinates[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(kTextureCoordinateAttribute, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTextureCoordinateAttribute);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Client-side arrays are switched off again, so a later draw cannot read these pointers by
    // accident.
    glDisableVertexAttribArray(kPositionAttribute);
    glDisableVertexAttribArray(kTextureCoordinateAttribute);
}

} // namespace gpu
