/*
 * Builds and releases the frame pipeline's shader programs. Every program is linked through
 * buildShaderProgram, which binds the vertex attribute and sends compile and link logs to the
 * console. The copy and plane records share one quad vertex stage and differ only in their
 * fragment shader. The YUV-to-RGB record also owns an offscreen render target of the given size.
 * Records come from calloc, so any field left unset reads zero, and each delete function releases
 * the program, any target and the record.
 */
#include "engine/GlPrograms.h"

#include "engine/EngineLog.h"
#include "platform/core/ConsoleLog.h"
#include "platform/gl/GlProgram.h"

#include <cstdlib>
#include <vector>

namespace {

// A shader's or the linker's log after its label, at most 1023 bytes of it.
void printLog(const char *label, const QByteArray &log)
{
    // Only the first 1023 bytes of the log are printed.
    core::consolePrint(core::ConsoleStream::Output,
        QString::fromLatin1(label) + QString::fromUtf8(log.left(1023)) + QLatin1Char('\n'));
}

// The vertex's xy becomes the position and zw the texture coordinate; no transform is applied.
const char *const kQuadVertex = R"(
attribute vec4 g_vVertex;
varying vec2 v_texCoord;
void main()
{
    gl_Position = vec4(g_vVertex.xy, 0.0, 1.0);
    v_texCoord = g_vVertex.zw;
}
)";

const char *const kCopyFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D g_sImageTexture;
void main()
{
    gl_FragColor = texture2D(g_sImageTexture, v_texCoord);
}
)";

// Example: white gives 0.257 + 0.504 + 0.098 + 0.0627 = 0.9217, about 235/255. Alpha scales all
// four channels, so an alpha of 0.5 halves the written luma.
const char *const kLumaFragment = R"(
precision highp float;
varying vec2 v_texCoord;
uniform sampler2D g_sImageTexture;
uniform float alpha;
void main()
{
    vec4 c = texture2D(g_sImageTexture, v_texCoord);
    float y = 0.257 * c.r + 0.504 * c.g + 0.098 * c.b + 0.0627;
    gl_FragColor = vec4(y, y, y, c.a) * alpha;
}
)";

// Example: any grey (r = g = b) gives Cb = Cr = 0.5, because the coefficients in each row sum to
// zero.
const char *const kChromaFragment = R"(
precision highp float;
varying vec2 v_texCoord;
uniform sampler2D g_sImageTexture;
uniform float alpha;
void main()
{
    vec4 c = texture2D(g_sImageTexture, v_texCoord);
    float cb = -0.148 * c.r - 0.291 * c.g + 0.439 * c.b + 0.5;
    float cr = 0.439 * c.r - 0.368 * c.g - 0.071 * c.b + 0.5;
    gl_FragColor = vec4(cb, cr, 0.0, c.a) * alpha;
}
)";

// The row vector (x, y, 1, 0) times the matrix: the affine transform applied to the corner.
const char *const kYuvVertex = R"(
attribute vec4 g_vVertex;
uniform mat4 renderTransform;
varying vec2 v_texCoord;
void main()
{
    vec4 moved = vec4(g_vVertex.xy, 1.0, 0.0) * renderTransform;
    gl_Position = vec4(moved.xy, 1.0, 1.0);
    v_texCoord = g_vVertex.zw;
}
)";

const char *const kYuvFragment = R"(
precision highp float;
varying vec2 v_texCoord;
uniform sampler2D SamplerY;
uniform sampler2D SamplerUV;
void main()
{
    float y = 1.164 * (texture2D(SamplerY, v_texCoord).r - 0.0627);
    vec2 c = texture2D(SamplerUV, v_texCoord).rg - 0.5;
    gl_FragColor = vec4(y + 1.596 * c.y, y - 0.813 * c.y - 0.392 * c.x, y + 2.017 * c.x, 1.0);
}
)";

// Records are zeroed with calloc, so they must be released with std::free, as the delete functions
// do.
template <typename Record> Record *newRecord()
{
    return static_cast<Record *>(std::calloc(1, sizeof(Record)));
}

// A copy or plane program record over the quad vertex stage; null when it does not build.
template <typename Record> Record *createQuadProgram(const char *fragmentSource)
{
    // Only g_vVertex is bound, at location 0, with no further attributes.
    const GLuint program = buildShaderProgram(kQuadVertex, fragmentSource, nullptr, nullptr, 0, 1);
    if (!program)
        return nullptr;
    auto *record = newRecord<Record>();
    record->program = program;
    // If the shader has no such uniform, GL returns -1 here.
    record->imageTexture = glGetUniformLocation(program, "g_sImageTexture");
    return record;
}

template <typename Record> void deleteQuadProgram(Record *record)
{
    // A null record is accepted and does nothing.
    if (!record)
        return;
    glDeleteProgram(record->program);
    std::free(record);
}

PlaneProgram *createPlaneProgram(const char *fragmentSource)
{
    auto *record = createQuadProgram<PlaneProgram>(fragmentSource);
    // The alpha uniform is looked up only once the program has built.
    if (record)
        record->alpha = glGetUniformLocation(record->program, "alpha");
    return record;
}

} // namespace

GLuint buildShaderProgram(const char *vertexSource, const char *fragmentSource,
    const char *const *attributeNames, const GLuint *attributeLocations, int count, int bindVertex)
{
    // g_vVertex is added before the caller's names, so it takes location 0 first.
    std::vector<gl::AttributeBinding> attributes;
    if (bindVertex)
        attributes.push_back({0, "g_vVertex"});
    for (int i = 0; i < count; ++i)
        attributes.push_back({attributeLocations[i], attributeNames[i]});
    gl::ProgramLogs logs;
    // The stage value picks which label the failure log is printed under.
    logs.compileFailed = [](GLenum stage, const QByteArray &log) {
        printLog(stage == GL_VERTEX_SHADER ? "VS shader error:" : "FS shader error:", log);
    };
    // The link log is printed whenever it is non-empty, whether or not linking succeeded.
    logs.linked = [](const QByteArray &log, bool) {
        if (!log.isEmpty())
            printLog("LINK log:", log);
    };
    return gl::buildProgram(vertexSource, fragmentSource, attributes, logs);
}

CopyProgram *createCopyProgram()
{
    return createQuadProgram<CopyProgram>(kCopyFragment);
}

void deleteCopyProgram(CopyProgram *program)
{
    deleteQuadProgram(program);
}

PlaneProgram *createLumaProgram()
{
    return createPlaneProgram(kLumaFragment);
}

void deleteLumaProgram(PlaneProgram *program)
{
    deleteQuadProgram(program);
}

PlaneProgram *createChromaProgram()
{
    return createPlaneProgram(kChromaFragment);
}

void deleteChromaProgram(PlaneProgram *program)
{
    deleteQuadProgram(program);
}

YuvToRgbProgram *createYuvToRgbProgram(int width, int height)
{
    const GLuint program = buildShaderProgram(kYuvVertex, kYuvFragment, nullptr, nullptr, 0, 1);
    if (!program)
        return nullptr;
    // The target is made after the program, so a failure here deletes only the program and leaves
    // no record behind.
    FrameBufferObject *target = createGlRenderTarget(width, height);
    if (!target) {
        qCWarning(lcEngine, "YUV to RGB target of %d x %d is incomplete", width, height);
        glDeleteProgram(program);
        return nullptr;
    }
    auto *record = newRecord<YuvToRgbProgram>();
    record->program = program;
    record->target = target;
    record->samplerY = glGetUniformLocation(program, "SamplerY");
    record->samplerUV = glGetUniformLocation(program, "SamplerUV");
    record->renderTransform = glGetUniformLocation(program, "renderTransform");
    return record;
}

FrameBufferObject *yuvToRgbTarget(const YuvToRgbProgram *program)
{
    // A null program gives a null target.
    return program ? program->target : nullptr;
}

void deleteYuvToRgbProgram(YuvToRgbProgram *program)
{
    if (!program)
        return;
    glDeleteProgram(program->program);
    // The record owns its target, so the target is deleted together with the program.
    deleteGlRenderTarget(program->target);
    std::free(program);
}
