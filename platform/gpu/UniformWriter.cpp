/*
 * Either sets a fused-pass stage's uniforms in GL, with each name suffixed by the stage number, or
 * appends them to a byte record so that stages can be compared. Every setter first offers its
 * values to recorded() and touches GL only when no record is attached.
 */
#include "platform/gpu/UniformWriter.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/ShaderProgram.h"

namespace gpu {

GLint UniformWriter::location(const char *name) const
{
    // For stage 2, "contrast" becomes "contrast_2".
    return m_program->uniform(QByteArray(name) + '_' + QByteArray::number(m_stage));
}

bool UniformWriter::recorded(const char *name, const void *values, size_t size)
{
    if (!m_record)
        return false;
    // The terminating zero separates the name from the raw value bytes that follow it.
    m_record->append(name).append('\0');
    m_record->append(static_cast<const char *>(values), qsizetype(size));
    return true;
}

void UniformWriter::setFloat(const char *name, float value)
{
    if (!recorded(name, &value, sizeof value))
        glUniform1f(location(name), value);
}

void UniformWriter::setVec2(const char *name, float x, float y)
{
    const float values[] = {x, y};
    if (!recorded(name, values, sizeof values))
        glUniform2f(location(name), x, y);
}

void UniformWriter::setVec3(const char *name, float x, float y, float z)
{
    const float values[] = {x, y, z};
    if (!recorded(name, values, sizeof values))
        glUniform3f(location(name), x, y, z);
}

void UniformWriter::setMat3(const char *name, const float *columns)
{
    if (!recorded(name, columns, 9 * sizeof(float)))
        glUniformMatrix3fv(location(name), 1, GL_FALSE, columns);
}

void UniformWriter::setTexture(const char *name, const Framebuffer *texture, bool linear)
{
    const quint64 serial = texture ? texture->serial() : 0;
    const quint64 values[] = {serial, linear ? 1u : 0u};
    if (recorded(name, values, sizeof values))
        return;
    // Units come from a counter shared by the stages of the pass, so each sampler gets its own
    // unit. The counter advances even for a null texture.
    const int unit = (*m_nextTextureUnit)++;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->texture() : 0);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(location(name), unit);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace gpu
