#pragma once

#include "engine/FrameBufferObject.h"

#include <GLES2/gl2.h>

// The frame pipeline's GL programs. Each draws a four-vertex strip from attribute "g_vVertex"
// (x, y position; z, w texture coordinate) at location 0. Records are allocated zeroed and
// freed by their delete functions; all calls need a context of the share group current.

struct CopyProgram {
    GLuint program;
    GLint imageTexture; // "g_sImageTexture"
};

struct PlaneProgram {
    GLuint program;
    GLint imageTexture; // "g_sImageTexture"
    GLint alpha; // "alpha"
};

struct YuvToRgbProgram {
    GLuint program;
    FrameBufferObject *target;
    GLint samplerY; // "SamplerY"
    GLint samplerUV; // "SamplerUV"
    GLint renderTransform; // "renderTransform"
};

// Compiles and links a program; 0 on failure, with the shader's or linker's log printed.
// With `bindVertex` set, "g_vVertex" is bound to location 0 before the `count` further names.
GLuint buildShaderProgram(const char *vertexSource, const char *fragmentSource,
    const char *const *attributeNames, const GLuint *attributeLocations, int count, int bindVertex);

// Each create function returns null (with a console line) when its program does not build, so
// nothing draws through a broken program.
CopyProgram *createCopyProgram();
void deleteCopyProgram(CopyProgram *program);

// RGB to the video-range luma plane: Y = 0.257 R + 0.504 G + 0.098 B + 16/255 (BT.601).
PlaneProgram *createLumaProgram();
void deleteLumaProgram(PlaneProgram *program);

// RGB to the video-range chroma plane: (Cb, Cr) in red and green (BT.601).
PlaneProgram *createChromaProgram();
void deleteChromaProgram(PlaneProgram *program);

// Video-range luma and chroma planes to RGB, drawn into a target of width x height.
YuvToRgbProgram *createYuvToRgbProgram(int width, int height);
FrameBufferObject *yuvToRgbTarget(const YuvToRgbProgram *program);
void deleteYuvToRgbProgram(YuvToRgbProgram *program);
