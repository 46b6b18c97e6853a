// Everyday single edits exported as the main screen exports them, against the ffmpeg command
// making the same edit of the same clip: the pictures agree within a few levels wherever the
// ffmpeg picture is flat (edges move by a pixel between two scalers and are left out).

#include "engine/ColorVideoParam.h"
#include "engine/EditCmdHistory.h"
#include "engine/OwnFilterChain.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/media/Asset.h"
#include "tests/ClipFixtures.h"
#include "tests/platform/media/ExportAndWait.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Four patches of mid colours, one per quarter of a 640 x 360 picture, so that a turn the wrong
// way or a crop off centre puts the wrong colour where ffmpeg has another.
QImage quartersPicture()
{
    const QColor quarters[4]
        = {QColor(190, 80, 60), QColor(70, 150, 90), QColor(60, 90, 170), QColor(160, 150, 120)};
    QImage image(640, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int q = 0; q < 4; ++q)
        painter.fillRect(QRect(q % 2 * 320, q / 2 * 180, 320, 180), quarters[q]);
    return image;
}

const QColor kCanvasColour(40, 90, 160);

std::shared_ptr<EditCmd> brightnessAndContrast()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kColor;
    // Every channel times 1.1, then stretched 1.3 times around mid-grey.
    cmd->cp.bri = 0.1f;
    cmd->cp.con = 0.1f;
    return cmd;
}

// ffmpeg's eq on 8-bit video levels for the same: luma and chroma stretched 1.1 x 1.3 = 1.43
// times, luma then lifted by 0.08 (measured: it puts the greys from 64 to 192 within a level of
// where the RGB stretch puts them).
const QString kEq = "eq=contrast=1.43:saturation=1.43:brightness=0.08";

std::shared_ptr<EditCmd> centreCrop()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCrop;
    cmd->beforeds = {640, 360};
    cmd->croprc = {160, 90, 320, 180};
    return cmd;
}

std::shared_ptr<EditCmd> quarterTurnClockwise()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kTransform;
    cmd->beforeds = {640, 360};
    cmd->rst = 3; // three left turns: the rotate tool's right turn
    cmd->croprc = {0, 0, 360, 640};
    return cmd;
}

// The square canvas tool's command for the picture fitted on a 360 x 360 canvas of one
// colour: the canvas picture, transparent in the window the video shows through.
std::shared_ptr<EditCmd> squareCanvas()
{
    const QRect window(0, 79, 360, 202);
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCanvas;
    cmd->waterrect
        = {double(window.x()), double(window.y()), double(window.width()), double(window.height())};
    QImage canvas(360, 360, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(kCanvasColour);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(window, Qt::transparent);
    painter.end();
    cmd->watermark = canvas;
    return cmd;
}

// Exports `commands` applied to `clip` as the main screen does, into `out`; the render size,
// or an empty size when the export failed.
QSize exportEdit(
    const QString &clip, const std::vector<std::shared_ptr<EditCmd>> &commands, const QString &out)
{
    EditCmdHistory history;
    ColorParam colour{};
    for (const auto &cmd : commands) {
        if (cmd->cmdtype == EditCmd::kColor)
            colour = cmd->cp;
        history.doCmd(cmd);
    }
    auto item = history.applycmdVideo2_ss(media::Asset::fromFile(clip), {0, 0});
    if (!item)
        return {};
    item->layOverlaysForExport();
    useOwnFilterChain(item, ColorVideoParam::createArrayWithParam(&colour));
    auto session = media::ExportSession::create(item->ass, media::ExportPreset::HighestQuality);
    session->setVideoComposition(item->videoComposition);
    session->setOutputURL(out);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    if (testsupport::exportAndWait(session) != media::ExportSession::Status::Completed)
        return {};
    return QSize(int(item->renderSize.width), int(item->renderSize.height));
}

// True when every pixel within `radius` of (x, y) is within 2 levels of it on each channel.
bool flatAround(const QImage &picture, int x, int y, int radius)
{
    const QColor centre = picture.pixelColor(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QColor c = picture.pixelColor(x + dx, y + dy);
            if (std::abs(c.red() - centre.red()) > 2 || std::abs(c.green() - centre.green()) > 2
                || std::abs(c.blue() - centre.blue()) > 2)
                return false;
        }
    }
    return true;
}

TEST(EditsAgainstFfmpeg, EachEditExportsThePictureFfmpegMakesOfIt)
{
    createSharedGlContext();
    ASSERT_TRUE(sharedGlContext());
    const QString clip = testsupport::pictureClip("quarters-640", quartersPicture());
    ASSERT_FALSE(clip.isEmpty());
    const QString canvasColour = kCanvasColour.name().replace('#', "0x");
    struct Case {
        const char *name;
        std::vector<std::shared_ptr<EditCmd>> commands;
        QString ffmpegFilters;
        QSize size;
        // Levels apart at most: two encoders' loss on flat colour, 4:2:0 sampling and 8-bit
        // rounding, and for eq its own arithmetic on video levels (measured up to 5 levels from
        // the RGB stretch on the saturated quarters).
        int levels;
    } cases[] = {
        {"brightness and contrast", {brightnessAndContrast()}, kEq, {640, 360}, 6},
        {"centre crop with them", {centreCrop(), brightnessAndContrast()},
            "crop=320:180:160:90," + kEq, {320, 180}, 6},
        {"square canvas on a colour", {squareCanvas()},
            "scale=360:202,pad=360:360:0:79:color=" + canvasColour, {360, 360}, 4},
        {"quarter turn clockwise", {quarterTurnClockwise()}, "transpose=clock", {360, 640}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString ours = dir.filePath("ours.mp4");
        const QString theirs = dir.filePath("ffmpeg.mp4");
        ASSERT_EQ(exportEdit(clip, c.commands, ours), c.size);
        ASSERT_TRUE(testsupport::runTool("ffmpeg",
            {"-hide_banner", "-loglevel", "error", "-y", "-i", clip, "-vf", c.ffmpegFilters, "-c:v",
                "libx264", "-crf", "18", "-pix_fmt", "yuv420p", theirs}));
        const QImage got = testsupport::firstFrame(ours, c.size);
        const QImage expected = testsupport::firstFrame(theirs, c.size);
        ASSERT_FALSE(got.isNull());
        ASSERT_FALSE(expected.isNull());
        int compared = 0, differing = 0;
        for (int y = 4; y < c.size.height() - 4; y += 2) {
            for (int x = 4; x < c.size.width() - 4; x += 2) {
                if (!flatAround(expected, x, y, 4))
                    continue;
                ++compared;
                const QColor a = got.pixelColor(x, y), b = expected.pixelColor(x, y);
                if (std::abs(a.red() - b.red()) > c.levels
                    || std::abs(a.green() - b.green()) > c.levels
                    || std::abs(a.blue() - b.blue()) > c.levels) {
                    if (++differing <= 3)
                        ADD_FAILURE() << "at " << x << "," << y << ": ours " << a.red() << " "
                                      << a.green() << " " << a.blue() << ", ffmpeg's " << b.red()
                                      << " " << b.green() << " " << b.blue();
                }
            }
        }
        EXPECT_EQ(differing, 0) << "of " << compared << " pixels compared";
        // Most of the picture is flat: the comparison covers it, not a few stray pixels.
        EXPECT_GT(compared, c.size.width() * c.size.height() / 4 / 2);
    }
}

} // namespace
