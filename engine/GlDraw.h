#pragma once

#include "engine/GlPrograms.h"
#include "platform/core/AffineTransform.h"

#include <cstdint>

// A textured quad to draw: which part of a texture goes where in the bound target. The widths
// and heights divide the rectangles (1 when they are already in unit coordinates).
struct TextureBlit {
    uint32_t texture;
    int sourceWidth;
    int sourceHeight;
    int targetWidth;
    int targetHeight;
    float source[4]; // x, y, w, h
    float destination[4]; // x, y, w, h
    int mode; // kBlit... below
};

// Blend modes of drawTextureQuad.
enum : int {
    kBlitReplace = 0, // clear the target to transparent black, then draw without blending
    kBlitMax = 1, // per-channel maximum of target and texture
    kBlitMin = 2, // per-channel minimum
    kBlitOver = 3, // premultiplied "over": texture + target x (1 - texture alpha)
    kBlitNoBlend = 4, // draw without blending or clearing
};

// Draws the quad into the bound target with the blend mode (any other mode keeps the blend
// state as it is); afterwards no target is bound and blending is off. A null program draws
// nothing.
void drawTextureQuad(const CopyProgram *program, const TextureBlit *blit);

// Sets how draws sample `texture`: nearest when it is drawn texel for texel (exact, and much
// cheaper on a software rasteriser), linear when it is scaled. The texture stays bound.
void setBlitSampling(GLuint texture, bool oneToOne);

// Draw one video-range plane of the texture into the bound target, without blending; the
// target stays bound. A null program draws nothing.
void drawLuma(const PlaneProgram *program, const TextureBlit *blit, float alpha);
void drawChroma(const PlaneProgram *program, const TextureBlit *blit, float alpha);

// The render transform as the 4 x 4 matrix drawYuvToRgb multiplies (x, y, 1, 0) by.
void yuvToRgbMatrix(const core::AffineTransform &transform, float *matrix);

// Converts the luma and chroma planes to RGB in the program's target, placing the quad
// through `matrix` (16 floats, columns); returns the target's texture, 0 without a program.
// Each plane is sampled as its texture is set to (setBlitSampling).
GLuint drawYuvToRgb(
    const YuvToRgbProgram *program, GLuint lumaTexture, GLuint chromaTexture, const float *matrix);
