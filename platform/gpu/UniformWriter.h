#pragma once

#include <GLES2/gl2.h>
#include <QByteArray>

namespace gpu {

class ShaderProgram;

// Sets the uniforms of one stage of a fused pass. A stage names its uniforms as its shader
// declares them; the writer adds the stage's suffix, so two stages of one kind do not collide.
// Processing thread only.
class UniformWriter {
public:
    UniformWriter(ShaderProgram &program, int stage, int &nextTextureUnit)
        : m_program(program)
        , m_stage(stage)
        , m_nextTextureUnit(nextTextureUnit)
    {
    }

    void setFloat(const char *name, float value);
    void setVec2(const char *name, float x, float y);
    void setVec3(const char *name, float x, float y, float z);
    // Nine values, column after column.
    void setMat3(const char *name, const float *columns);
    // Binds `texture` to the next free texture unit for the sampler `name`.
    void setTexture(const char *name, GLuint texture, bool linear);

private:
    GLint location(const char *name) const;

    ShaderProgram &m_program;
    int m_stage;
    int &m_nextTextureUnit;
};

} // namespace gpu
