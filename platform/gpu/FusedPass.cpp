#include "platform/gpu/FusedPass.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/PixelFilter.h"
#include "platform/gpu/ProcessingContext.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/ShaderText.h"
#include "platform/gpu/UniformWriter.h"

#include <QHash>
#include <QRegularExpression>

namespace gpu {

namespace {

// The stage's shader with every name it declares at file level (uniforms, constants and
// functions; written from the first column, bodies indented) suffixed with the stage number.
QString stageSource(const QString &resource, int stage)
{
    static QHash<QString, QString> renamed; // processing thread only
    const QString key = resource + QLatin1Char('#') + QString::number(stage);
    auto found = renamed.constFind(key);
    if (found != renamed.cend())
        return *found;
    QString source = shaderText(resource);
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:uniform\s+\w+(?:\s+\w+)?|const\s+\w+|\w+)\s+(\w+)\s*[;=(\[])"),
        QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch &match : declaration.globalMatch(source))
        if (!names.contains(match.captured(1)))
            names << match.captured(1);
    const QString suffix = QStringLiteral("_%1").arg(stage);
    for (const QString &name : names)
        source.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)), name + suffix);
    renamed.insert(key, source);
    return source;
}

} // namespace

bool FusedPass::render(
    const std::vector<PixelFilter *> &run, Framebuffer &input, Framebuffer &output)
{
    std::vector<std::pair<PixelFilter *, std::unique_lock<std::mutex>>> stages;
    for (PixelFilter *filter : run) {
        std::unique_lock lock(filter->m_settingsMutex);
        // Skip the stage: a neutral filter would only cost instructions on every pixel.
        if (!filter->neutral())
            stages.emplace_back(filter, std::move(lock));
    }

    QString fragment = shaderText(QStringLiteral(":/gpu/shaders/preamble.glsl"));
    fragment += QStringLiteral("varying vec2 textureCoordinate;\n"
                               "uniform sampler2D inputImageTexture;\n");
    QString body;
    for (size_t i = 0; i < stages.size(); ++i) {
        fragment += stageSource(stages[i].first->shaderResource(), int(i));
        body += QStringLiteral("    color = apply_%1(color, textureCoordinate);\n").arg(i);
    }
    fragment += QStringLiteral("void main()\n{\n"
                               "    vec4 color = texture2D(inputImageTexture, textureCoordinate);\n"
                               "%1    gl_FragColor = color;\n}\n")
                    .arg(body);

    ShaderProgram *program = ProcessingContext::shared().program(
        shaderText(QStringLiteral(":/gpu/shaders/vertex.glsl")), fragment);
    if (!program || !output.bind())
        return false;

    glDisable(GL_BLEND);
    program->use();
    int nextTextureUnit = 1;
    for (size_t i = 0; i < stages.size(); ++i) {
        UniformWriter writer(*program, int(i), nextTextureUnit);
        stages[i].first->setUniforms(writer);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, input.texture());
    // Same-size passes sample texel centres exactly; nearest keeps them from blending.
    const GLint filter = input.size() == output.size() ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(program->uniform("inputImageTexture"), 0);
    ShaderProgram::drawQuad();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

} // namespace gpu
