/*
 * Builds a GLES program from vertex and fragment source. Each stage is compiled on its own,
 * attribute locations are bound before linking, and info logs are handed to optional callbacks.
 * Shader objects are deleted after the link or on failure, so only the program is returned. A
 * failed compile stops the build before the other stage is compiled or anything is linked.
 */
#include "platform/gl/GlProgram.h"

#include <algorithm>

namespace gl {

namespace {

// The info log of a shader or a program, read with the matching pair of GL queries.
QByteArray infoLog(GLuint object, void(GL_APIENTRY *getParameter)(GLuint, GLenum, GLint *),
    void(GL_APIENTRY *getLog)(GLuint, GLsizei, GLsizei *, GLchar *))
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so the buffer is valid even when the driver reports a length of 0 for an
    // empty log.
    QByteArray log(std::max(length, 1), '\0');
    getLog(object, log.size(), nullptr, log.data());
    // Copies up to the first NUL, which drops the terminator and any unused tail; an empty log
    // yields an empty array.
    return QByteArray(log.constData());
}

GLuint compile(GLenum stage, const QByteArray &source, const ProgramLogs &logs)
{
    const char *text = source.constData();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    if (logs.compileFailed)
        logs.compileFailed(stage, infoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(shader);
    return 0;
}

} // namespace

GLuint buildProgram(const QByteArray &vertexSource, const QByteArray &fragmentSource,
    const std::vector<AttributeBinding> &attributes, const ProgramLogs &logs)
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, logs);
    if (!vertex)
        return 0;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, logs);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    for (const AttributeBinding &attribute : attributes)
        glBindAttribLocation(program, attribute.location, attribute.name);
    glLinkProgram(program);
    // Deleting attached shaders only flags them in GL; they are freed when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Reported on success as well as failure, together with the link result.
    if (logs.linked)
        logs.linked(infoLog(program, glGetProgramiv, glGetProgramInfoLog), linked == GL_TRUE);
    if (linked)
        return program;
    glDeleteProgram(program);
    return 0;
}

} // namespace gl
