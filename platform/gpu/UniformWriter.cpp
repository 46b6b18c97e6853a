#include "platform/gpu/UniformWriter.h"

#include "platform/gpu/ShaderProgram.h"

namespace gpu {

GLint UniformWriter::location(const char *name) const
{
    return m_program.uniform(QByteArray(name) + '_' + QByteArray::number(m_stage));
}

void UniformWriter::setFloat(const char *name, float value)
{
    glUniform1f(location(name), value);
}

void UniformWriter::setVec2(const char *name, float x, float y)
{
    glUniform2f(location(name), x, y);
}

void UniformWriter::setVec3(const char *name, float x, float y, float z)
{
    glUniform3f(location(name), x, y, z);
}

void UniformWriter::setMat3(const char *name, const float *columns)
{
    glUniformMatrix3fv(location(name), 1, GL_FALSE, columns);
}

void UniformWriter::setTexture(const char *name, GLuint texture, bool linear)
{
    const int unit = m_nextTextureUnit++;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(location(name), unit);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace gpu
