/*
 * Draws textured quads with the pipeline's GL programs. stripFor turns a blit's rectangles into
 * clip-space positions and unit texture coordinates, and drawStrip feeds them from client memory
 * as attribute 0. The public draws set blend state, program and texture, draw, then unbind.
 * drawYuvToRgb instead renders a fixed full-screen strip into its program's own target and places
 * it through the transform matrix.
 */
#include "engine/GlDraw.h"

#include <GLES2/gl2ext.h>

#include <algorithm>

namespace {

// The strip of four vertices (x, y, s, t) for the blit's rectangles.
struct Strip {
    GLfloat vertices[16];
};

// Positions map 0..target size to -1..1 and coordinates divide by the source size. Example:
// destination x 0, width 960 in a 1920-wide target gives xa = -1, xb = 0; source x 0, width 512 of
// 1024 gives sa = 0, sb = 0.5. Corners go in strip order: (xa, ya), (xa, yb), (xb, ya), (xb, yb).
Strip stripFor(const TextureBlit &blit)
{
    const double xa = double(blit.destination[0]) * 2 / blit.targetWidth - 1;
    const double xb
        = (double(blit.destination[0]) + blit.destination[2]) * 2 / blit.targetWidth - 1;
    const double ya = double(blit.destination[1]) * 2 / blit.targetHeight - 1;
    const double yb
        = (double(blit.destination[1]) + blit.destination[3]) * 2 / blit.targetHeight - 1;
    const double sa = double(blit.source[0]) / blit.sourceWidth;
    const double sb = (double(blit.source[0]) + blit.source[2]) / blit.sourceWidth;
    const double ta = double(blit.source[1]) / blit.sourceHeight;
    const double tb = (double(blit.source[1]) + blit.source[3]) / blit.sourceHeight;
    return {{GLfloat(xa), GLfloat(ya), GLfloat(sa), GLfloat(ta), GLfloat(xa), GLfloat(yb),
        GLfloat(sa), GLfloat(tb), GLfloat(xb), GLfloat(ya), GLfloat(sb), GLfloat(ta), GLfloat(xb),
        GLfloat(yb), GLfloat(sb), GLfloat(tb)}};
}

// Attribute 0 is where buildShaderProgram binds g_vVertex. A stride of 0 reads four tightly packed
// floats per vertex. The pointer refers to the caller's array, so the attribute is disabled again
// before returning.
void drawStrip(const GLfloat *vertices)
{
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
}

void setBlendMode(int mode)
{
    switch (mode) {
    case kBlitReplace:
        glDisable(GL_BLEND);
        // Clearing to transparent black means areas the quad does not cover end up empty.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        break;
    case kBlitMax:
    case kBlitMin:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        // With the min and max equations the blend factors are not used; each channel keeps the
        // larger or smaller of texture and target.
        glBlendEquation(mode == kBlitMax ? GL_MAX_EXT : GL_MIN_EXT);
        break;
    case kBlitOver:
        // The result is source + target x (1 - source alpha). A texel with alpha 0.25 keeps 75% of
        // the target under it.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
        glEnable(GL_BLEND);
        break;
    case kBlitNoBlend:
        glDisable(GL_BLEND);
        break;
    // Any other mode leaves whatever blend state is current.
    default:
        break;
    }
}

// Unlike drawTextureQuad, this leaves the target bound and turns blending off before drawing.
void drawPlane(const PlaneProgram *program, const TextureBlit *blit, float alpha)
{
    if (!program || !blit)
        return;
    glDisable(GL_BLEND);
    glUseProgram(program->program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, blit->texture);
    glUniform1i(program->imageTexture, 0);
    glUniform1f(program->alpha, alpha);
    const Strip strip = stripFor(*blit);
    drawStrip(strip.vertices);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Clamp-to-edge keeps linear sampling at the borders from wrapping to the opposite edge. The wrap
// setting stays on the texture object.
void bindPlane(GLenum unit, GLuint texture, GLint sampler, int index)
{
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glUniform1i(sampler, index);
}

} // namespace

void drawTextureQuad(const CopyProgram *program, const TextureBlit *blit)
{
    if (!program || !blit)
        return;
    setBlendMode(blit->mode);
    glUseProgram(program->program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, blit->texture);
    glUniform1i(program->imageTexture, 0);
    const Strip strip = stripFor(*blit);
    drawStrip(strip.vertices);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Because the target is unbound here, the caller must bind a target again before the next
    // quad.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
}

void setBlitSampling(GLuint texture, bool oneToOne)
{
    // Nearest sampling suits copies that are texel for texel; linear sampling suits scaled draws.
    const GLint filter = oneToOne ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void drawLuma(const PlaneProgram *program, const TextureBlit *blit, float alpha)
{
    drawPlane(program, blit, alpha);
}

void drawChroma(const PlaneProgram *program, const TextureBlit *blit, float alpha)
{
    drawPlane(program, blit, alpha);
}

void yuvToRgbMatrix(const core::AffineTransform &t, float *matrix)
{
    // Upload without transposing reads these values as columns, so the shader's row vector (x, y,
    // 1, 0) gives x' = a x + c y + tx and y' = b x + d y + ty. Example: a = d = 1 with tx = 0.5
    // shifts the quad right by half the clip width.
    const float values[16] = {float(t.a), float(t.c), float(t.tx), 0, float(t.b), float(t.d),
        float(t.ty), 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::copy(values, values + 16, matrix);
}

GLuint drawYuvToRgb(
    const YuvToRgbProgram *program, GLuint lumaTexture, GLuint chromaTexture, const float *matrix)
{
    if (!program || !program->target)
        return 0;
    bindGlRenderTarget(program->target);
    glDisable(GL_BLEND);
    // Opaque black fills whatever the transformed quad leaves uncovered.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program->program);
    bindPlane(GL_TEXTURE0, lumaTexture, program->samplerY, 0);
    bindPlane(GL_TEXTURE1, chromaTexture, program->samplerUV, 1);
    glUniformMatrix4fv(program->renderTransform, 1, GL_FALSE, matrix);
    // Covers clip space from -1 to 1 with texture coordinates 0 to 1, in the same (x, y, s, t)
    // order as stripFor.
    static const GLfloat kFullQuad[16] = {-1, -1, 0, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1};
    drawStrip(kFullQuad);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture on unit 1 was unbound just above; this unbinds unit 0 and leaves it as the
    // active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    return program->target->texture;
}
