#pragma once

#include <GLES2/gl2.h>
#include <QByteArray>

namespace gpu {

class Framebuffer;
class ShaderProgram;

// Sets the uniforms of one stage of a fused pass. A stage names its uniforms as its shader
// declares them; the writer adds the stage's suffix, so two stages of one kind do not collide.
// Processing thread only.
class UniformWriter {
public:
    UniformWriter(ShaderProgram &program, int stage, int &nextTextureUnit)
        : m_program(&program)
        , m_stage(stage)
        , m_nextTextureUnit(&nextTextureUnit)
    {
    }
    // A writer that appends what the stage sets to `record` instead of setting it: two stages
    // with equal records render alike. A texture is recorded by its framebuffer's serial, as GL
    // may give a new texture the name of a deleted one.
    explicit UniformWriter(QByteArray &record)
        : m_record(&record)
    {
    }

    void setFloat(const char *name, float value);
    void setVec2(const char *name, float x, float y);
    void setVec3(const char *name, float x, float y, float z);
    // Nine values, column after column.
    void setMat3(const char *name, const float *columns);
    // Binds `texture` (none when null) to the next free texture unit for the sampler `name`.
    void setTexture(const char *name, const Framebuffer *texture, bool linear);

private:
    GLint location(const char *name) const;
    // Appends the name and the values to the record; false when the writer sets uniforms.
    bool recorded(const char *name, const void *values, size_t size);

    ShaderProgram *m_program = nullptr;
    int m_stage = 0;
    int *m_nextTextureUnit = nullptr;
    QByteArray *m_record = nullptr;
};

} // namespace gpu
