#include "engine/PackedNv12Output.h"

#include "engine/GlDraw.h"
#include "engine/GlPrograms.h"
#include "platform/gl/PixelPackBuffer.h"

namespace {

// GL ES 3's GL_PACK_ROW_LENGTH: the stride, in pixels, rows are read back with.
constexpr GLenum kPackRowLength = 0x0D02;

const char *const kPackedVertex = R"(
attribute vec4 g_vVertex;
void main()
{
    gl_Position = vec4(g_vVertex.xy, 0.0, 1.0);
}
)";

// Texel (i, r) of the luma rows holds pixels 4i to 4i + 3 of row r, each sampled at its centre.
const char *const kPackedLumaFragment = R"(
precision highp float;
uniform sampler2D g_sImageTexture;
uniform vec2 size;
float luma(float x)
{
    vec4 c = texture2D(g_sImageTexture, vec2(x / size.x, gl_FragCoord.y / size.y));
    return 0.257 * c.r + 0.504 * c.g + 0.098 * c.b + 0.0627;
}
void main()
{
    float x = 4.0 * gl_FragCoord.x - 1.5;
    gl_FragColor = vec4(luma(x), luma(x + 1.0), luma(x + 2.0), luma(x + 3.0));
}
)";

// Texel (i, r) of the chroma rows holds the (Cb, Cr) pairs 2i and 2i + 1 of chroma row r, each
// sampled between the 2 x 2 pixels it covers; the chroma rows start at height `size.y`.
const char *const kPackedChromaFragment = R"(
precision highp float;
uniform sampler2D g_sImageTexture;
uniform vec2 size;
vec2 chroma(float x)
{
    vec4 c = texture2D(g_sImageTexture, vec2(x / size.x, 2.0 * (gl_FragCoord.y - size.y) / size.y));
    float cb = -0.148 * c.r - 0.291 * c.g + 0.439 * c.b + 0.5;
    float cr = 0.439 * c.r - 0.368 * c.g - 0.071 * c.b + 0.5;
    return vec2(cb, cr);
}
void main()
{
    float x = 4.0 * gl_FragCoord.x;
    gl_FragColor = vec4(chroma(x - 1.0), chroma(x + 1.0));
}
)";

// Draws the whole viewport with `program`, sampling `texture` for a destination of w x h.
void drawPackedRows(GLuint program, GLuint texture, int w, int h)
{
    static const GLfloat kCorners[8] = {-1, -1, -1, 1, 1, -1, 1, 1};
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(glGetUniformLocation(program, "g_sImageTexture"), 0);
    glUniform2f(glGetUniformLocation(program, "size"), GLfloat(w), GLfloat(h));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
}

} // namespace

PackedNv12Output::PackedNv12Output()
    : m_luma(buildShaderProgram(kPackedVertex, kPackedLumaFragment, nullptr, nullptr, 0, 1))
    , m_chroma(buildShaderProgram(kPackedVertex, kPackedChromaFragment, nullptr, nullptr, 0, 1))
{
    m_readsRowLength = gl::PixelPackBuffer::supported();
}

PackedNv12Output::~PackedNv12Output()
{
    glDeleteProgram(m_luma);
    glDeleteProgram(m_chroma);
    deleteGlRenderTarget(m_target);
}

bool PackedNv12Output::fits(const video::PixelBuffer &destination) const
{
    const int w = destination.width(), h = destination.height();
    const int stride = destination.bytesPerRowOfPlane(0);
    return w % 4 == 0 && h % 2 == 0 && stride % 4 == 0
        && destination.bytesPerRowOfPlane(1) == stride && (stride == w || m_readsRowLength)
        && destination.baseAddressOfPlane(1)
        == destination.baseAddressOfPlane(0) + static_cast<size_t>(stride) * h;
}

bool PackedNv12Output::draw(GLuint texture, QSize textureSize, QSize size)
{
    const int w = size.width(), h = size.height();
    if (!m_luma || !m_chroma)
        return false;
    if (!m_target || int(m_target->width) != w / 4 || int(m_target->height) != h / 2 * 3) {
        deleteGlRenderTarget(m_target);
        m_target = createGlRenderTarget(w / 4, h / 2 * 3);
        if (!m_target)
            return false;
    }
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, m_target->framebuffer);
    // Luma is sampled texel for texel when the texture has the frame's size; chroma takes the
    // average of the 2 x 2 pixels it covers from one linear sample.
    setBlitSampling(texture, textureSize == size);
    glViewport(0, 0, w / 4, h);
    drawPackedRows(m_luma, texture, w, h);
    setBlitSampling(texture, false);
    glViewport(0, h, w / 4, h / 2);
    drawPackedRows(m_chroma, texture, w, h);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool PackedNv12Output::write(GLuint texture, QSize textureSize, video::PixelBuffer &destination)
{
    const int w = destination.width(), h = destination.height();
    if (!draw(texture, textureSize, QSize(w, h)))
        return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const int stride = destination.bytesPerRowOfPlane(0);
    if (stride != w)
        glPixelStorei(kPackRowLength, stride / 4);
    glReadPixels(
        0, 0, w / 4, h / 2 * 3, GL_RGBA, GL_UNSIGNED_BYTE, destination.baseAddressOfPlane(0));
    if (stride != w)
        glPixelStorei(kPackRowLength, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}
