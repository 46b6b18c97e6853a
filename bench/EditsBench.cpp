#include "EditsBench.h"

#include "BenchTools.h"
#include "engine/ColorVideoParam.h"
#include "engine/EditCmdHistory.h"
#include "engine/OwnFilterChain.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// Brightness +0.1 and contrast +0.1 as the colour tools record them: every channel times 1.1,
// then stretched 1.3 times around mid-grey.
ColorParam brightnessAndContrast()
{
    ColorParam p{};
    p.bri = 0.1f;
    p.con = 0.1f;
    return p;
}

// The same in ffmpeg's terms, on 8-bit video levels: luma and chroma stretched 1.43 times
// (1.1 x 1.3), luma lifted so that greys land where the RGB stretch puts them.
const QString kEq = "eq=contrast=1.43:saturation=1.43:brightness=0.08";

std::shared_ptr<EditCmd> colourCommand()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kColor;
    cmd->cp = brightnessAndContrast();
    return cmd;
}

std::shared_ptr<EditCmd> centreCrop()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCrop;
    cmd->beforeds = {1280, 720};
    cmd->croprc = {320, 180, 640, 360};
    return cmd;
}

std::shared_ptr<EditCmd> quarterTurn()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kTransform;
    cmd->beforeds = {1280, 720};
    cmd->rst = 3; // three left turns: the rotate tool's right turn
    cmd->croprc = {0, 0, 720, 1280};
    return cmd;
}

// The square canvas tool's command for a 1280 x 720 picture fitted on a 720 x 720 canvas of
// one colour: the canvas picture with the window the video shows through left transparent.
std::shared_ptr<EditCmd> squareCanvas()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCanvas;
    cmd->waterrect = {0, 158, 720, 404};
    QImage canvas(720, 720, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(40, 90, 160));
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRect(0, 158, 720, 404), Qt::transparent);
    painter.end();
    cmd->watermark = canvas;
    return cmd;
}

struct Edit {
    const char *name;
    std::vector<std::function<std::shared_ptr<EditCmd>()>> commands;
    QString ffmpegFilters;
    bool uhd = false; // on the 3840 x 2160 clip
};

const Edit kEdits[] = {
    {"eq", {colourCommand}, kEq},
    {"crop_eq", {centreCrop, colourCommand}, "crop=640:360:320:180," + kEq},
    {"canvas", {squareCanvas}, "scale=720:404,pad=720:720:0:158:color=0x285aa0"},
    {"turn", {quarterTurn}, "transpose=clock"},
    {"eq_4k", {colourCommand}, kEq, true},
};

// An export session of `clip` under `edit`, as the main screen exports: the history replayed
// into a render item with a colour chain of its own.
std::shared_ptr<media::ExportSession> editSession(const QString &clip, const Edit &edit)
{
    EditCmdHistory history;
    ColorParam colour{};
    for (const auto &make : edit.commands) {
        auto cmd = make();
        if (cmd->cmdtype == EditCmd::kColor)
            colour = cmd->cp;
        history.doCmd(cmd);
    }
    auto item = history.applycmdVideo2_ss(media::Asset::fromFile(clip), {0, 0});
    item->layOverlaysForExport();
    useOwnFilterChain(item, ColorVideoParam::createArrayWithParam(&colour));
    auto session = media::ExportSession::create(item->ass, media::ExportPreset::HighestQuality);
    session->setVideoComposition(item->videoComposition);
    return session;
}

} // namespace

int runEditsBench(const QString &only)
{
    createSharedGlContext();
    QTemporaryDir dir;
    const QString clip = QDir(dir.path()).filePath("clip.mp4");
    const QString uhdClip = QDir(dir.path()).filePath("clip_4k.mp4");
    const bool uhd = only.isEmpty() || only == "eq_4k";
    if (!makeClip(clip, 10) || (uhd && !makeClip(uhdClip, 5, {3840, 2160}))) {
        std::fprintf(stderr, "cannot make the clips with ffmpeg\n");
        return 1;
    }
    QString ratios;
    for (const Edit &edit : kEdits) {
        if (!only.isEmpty() && only != edit.name)
            continue;
        const QString source = edit.uhd ? uhdClip : clip;
        // Each side runs three times, in turn, and keeps its best time, so other work on the
        // machine weighs on both alike. The CPU time of all rounds says what each side costs
        // apart from the machine's load, which on a shared machine weighs on the wall times.
        double reference = 1e9, ours = 1e9, referenceCpu = 0, oursCpu = 0;
        for (int round = 0; round < 3; ++round) {
            const double r = withCpu(RUSAGE_CHILDREN, referenceCpu, [&] {
                return ffmpegSeconds(
                    source, QDir(dir.path()).filePath("reference.mp4"), edit.ffmpegFilters);
            });
            const double o = withCpu(RUSAGE_SELF, oursCpu, [&] {
                return exportSeconds(
                    editSession(source, edit), QDir(dir.path()).filePath("ours.mp4"));
            });
            if (r < 0 || o < 0)
                return 1;
            reference = std::min(reference, r);
            ours = std::min(ours, o);
        }
        std::printf("%s: ffmpeg_seconds=%.3f export_seconds=%.3f cpu_ratio=%.3f\n", edit.name,
            reference, ours, oursCpu / referenceCpu);
        std::fflush(stdout);
        ratios += QStringLiteral("%1=%2 ").arg(edit.name).arg(ours / reference, 0, 'f', 3);
    }
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("cores=%u load_average=%.2f,%.2f,%.2f\n", std::thread::hardware_concurrency(),
        load[0], load[1], load[2]);
    std::printf("%s\n", qPrintable(ratios.trimmed()));
    return 0;
}
