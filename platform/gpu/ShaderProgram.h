#pragma once

#include <GLES2/gl2.h>
#include <QHash>
#include <QString>

#include <memory>

namespace gpu {

// A linked GLSL ES 1.00 program of the kit with its uniform locations looked up once.
// Vertex attribute "position" is at location 0 and "inputTextureCoordinate" at location 1.
// Processing thread only.
class ShaderProgram {
public:
    // The linked program, or null, with the failing stage and its log in reelhue.gpu.
    static std::unique_ptr<ShaderProgram> build(
        const QString &vertexSource, const QString &fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram &) = delete;
    ShaderProgram &operator=(const ShaderProgram &) = delete;

    GLuint id() const { return m_id; }
    void use() const;
    // -1 when the program has no such active uniform.
    GLint uniform(const QByteArray &name);

    // Draws the unit quad: texture coordinate (0, 0) at clip position (-1, -1).
    static void drawQuad();

    static constexpr GLuint kPositionAttribute = 0;
    static constexpr GLuint kTextureCoordinateAttribute = 1;

private:
    explicit ShaderProgram(GLuint id)
        : m_id(id)
    {
    }

    GLuint m_id = 0;
    QHash<QByteArray, GLint> m_uniforms;
};

} // namespace gpu
