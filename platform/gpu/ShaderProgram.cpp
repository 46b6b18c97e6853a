#include "platform/gpu/ShaderProgram.h"

#include "platform/core/ConsoleLog.h"

namespace gpu {

namespace {

QString infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    QByteArray log(std::max(length, 1), '\0');
    isProgram ? glGetProgramInfoLog(object, log.size(), nullptr, log.data())
              : glGetShaderInfoLog(object, log.size(), nullptr, log.data());
    return QString::fromUtf8(log.constData()).trimmed();
}

GLuint compile(GLenum type, const QString &source)
{
    const QByteArray bytes = source.toUtf8();
    const char *text = bytes.constData();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return shader;
    core::consoleLog(
        QStringLiteral("GPU filters: %1 shader does not compile: %2")
            .arg(type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false)));
    glDeleteShader(shader);
    return 0;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(
    const QString &vertexSource, const QString &fragmentSource)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex)
        return {};
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        glDeleteShader(vertex);
        return {};
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPositionAttribute, "position");
    glBindAttribLocation(program, kTextureCoordinateAttribute, "inputTextureCoordinate");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        core::consoleLog(
            QStringLiteral("GPU filters: program does not link: %1").arg(infoLog(program, true)));
        glDeleteProgram(program);
        return {};
    }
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
    static const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat coordinates[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(kTextureCoordinateAttribute, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTextureCoordinateAttribute);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(kPositionAttribute);
    glDisableVertexAttribArray(kTextureCoordinateAttribute);
}

} // namespace gpu
