#include "platform/gpu/FusedPass.h"

#include "platform/gpu/BakedTable.h"
#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/PixelFilter.h"
#include "platform/gpu/ProcessingContext.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/ShaderText.h"
#include "platform/gpu/UniformWriter.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace gpu {

namespace {

// One stage of a fused program: its shader and what sets its uniforms.
struct Stage {
    QString resource;
    std::function<void(UniformWriter &)> setUniforms;
};

// A baked table holds 64 tiles of 64 x 64 entries stacked in one column (bakedtable.glsl reads
// it): the two tiles a colour is read from lie one tile apart at the same place, which spares
// every pixel the reckoning of two tile corners.
const QSize kTableSize(64, 64 * 64);

// The colour a pass starts from: the input's pixel, or for a table the colour its entry stands
// for (tile n up the column for blue n / 63, red and green n / 63 across and up the tile). The
// entry is found from the texture coordinate: reckoned from gl_FragCoord, llvmpipe put some
// rows past 1024 a row off.
const char *const kInputColour = "texture2D(inputImageTexture, textureCoordinate)";
const char *const kTableEntryColour = R"(vec4(
        floor(textureCoordinate.x * 64.0) / 63.0,
        mod(floor(textureCoordinate.y * 4096.0), 64.0) / 63.0,
        floor(textureCoordinate.y * 64.0) / 63.0,
        1.0))";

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

// Renders `stages` in order over the colour `start` gives into `output`; `input` is the picture
// `start` may read.
bool draw(const std::vector<Stage> &stages, const char *start, const Framebuffer *input,
    Framebuffer &output)
{
    QString fragment = shaderText(QStringLiteral(":/gpu/shaders/preamble.glsl"));
    fragment += QStringLiteral("varying vec2 textureCoordinate;\n"
                               "uniform sampler2D inputImageTexture;\n");
    QString body;
    for (size_t i = 0; i < stages.size(); ++i) {
        fragment += stageSource(stages[i].resource, int(i));
        body += QStringLiteral("    color = apply_%1(color, textureCoordinate);\n").arg(i);
    }
    fragment += QStringLiteral("void main()\n{\n"
                               "    vec4 color = %1;\n"
                               "%2    gl_FragColor = color;\n}\n")
                    .arg(QLatin1String(start), body);

    ShaderProgram *program = ProcessingContext::shared().program(
        shaderText(QStringLiteral(":/gpu/shaders/vertex.glsl")), fragment);
    if (!program || !output.bind())
        return false;

    glDisable(GL_BLEND);
    program->use();
    int nextTextureUnit = 1;
    for (size_t i = 0; i < stages.size(); ++i) {
        UniformWriter writer(*program, int(i), nextTextureUnit);
        stages[i].setUniforms(writer);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, input ? input->texture() : 0);
    if (input) {
        // Same-size passes sample texel centres exactly; nearest keeps them from blending.
        const GLint filter = input->size() == output.size() ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    glUniform1i(program->uniform("inputImageTexture"), 0);
    ShaderProgram::drawQuad();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Whether reading a table pays off against rendering the first `colourOnly` of `stages`: the
// table costs two texture reads a pixel, which on llvmpipe outweigh two stages of arithmetic
// (a colour matrix and a contrast render a 1280 x 720 frame in about 60 % of the table's
// time), but not three stages, nor two where one reads a table of its own (a curve, a lookup
// picture).
bool worthBaking(const std::vector<Stage> &stages, size_t colourOnly)
{
    if (colourOnly >= 3)
        return true;
    if (colourOnly < 2)
        return false;
    return std::any_of(stages.begin(), stages.begin() + long(colourOnly), [](const Stage &stage) {
        return shaderText(stage.resource).contains(QLatin1String("sampler2D"));
    });
}

// The table `stages` make of every colour it holds, or null.
std::shared_ptr<Framebuffer> bake(const std::vector<Stage> &stages)
{
    std::shared_ptr<Framebuffer> table = Framebuffer::create(kTableSize);
    return table && draw(stages, kTableEntryColour, nullptr, *table) ? table : nullptr;
}

} // namespace

bool FusedPass::render(const std::vector<PixelFilter *> &run, Framebuffer &input,
    Framebuffer &output, BakedTable *baked)
{
    std::vector<std::unique_lock<std::mutex>> locks;
    std::vector<Stage> stages;
    size_t colourOnly = 0; // the leading stages that depend on a pixel's colour alone
    for (PixelFilter *filter : run) {
        std::unique_lock lock(filter->m_settingsMutex);
        // Skip the stage: a neutral filter would only cost instructions on every pixel.
        if (filter->neutral())
            continue;
        if (colourOnly == stages.size() && !filter->usesPosition())
            ++colourOnly;
        stages.push_back({filter->shaderResource(),
            [filter](UniformWriter &writer) { filter->setUniforms(writer); }});
        locks.push_back(std::move(lock));
    }

    const qint64 pixels = qint64(output.size().width()) * output.size().height();
    if (baked && worthBaking(stages, colourOnly)
        && pixels > qint64(kTableSize.width()) * kTableSize.height()) {
        const std::vector<Stage> bakeable(stages.begin(), stages.begin() + long(colourOnly));
        QByteArray record;
        for (const Stage &stage : bakeable) {
            record += stage.resource.toUtf8() + '\0';
            UniformWriter recorder(record);
            stage.setUniforms(recorder);
        }
        if (std::shared_ptr<Framebuffer> table
            = baked->tableFor(record, [&] { return bake(bakeable); })) {
            stages.erase(stages.begin(), stages.begin() + long(colourOnly));
            stages.insert(stages.begin(),
                Stage{QStringLiteral(":/gpu/shaders/bakedtable.glsl"),
                    [table](UniformWriter &writer) {
                        writer.setTexture("bakedTable", table.get(), true);
                    }});
        }
    }
    return draw(stages, kInputColour, &input, output);
}

} // namespace gpu
