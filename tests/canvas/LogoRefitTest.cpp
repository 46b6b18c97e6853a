#include "app/AppFactories.h"
#include "canvas/VideoLogoTool.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverlayRefit.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<EditCmd> logoCommand(int imageind, int position, int size, int margin)
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kLogo;
    cmd->imageind = imageind;
    cmd->ratioind = position;
    cmd->styleind = size;
    cmd->shapeind = margin;
    return cmd;
}

std::shared_ptr<EditCmd> frameCommand(QSize canvas)
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCanvas;
    cmd->subtype = 2;
    cmd->watermark = QImage(canvas, QImage::Format_ARGB32_Premultiplied);
    cmd->watermark.fill(Qt::white);
    cmd->waterrect = core::Rect(10, 10, canvas.width() - 20, canvas.height() - 20);
    return cmd;
}

// The box of the logo picture's solid pixels.
QRect solidBox(const QImage &picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// The re-fit draws the stored logo again for a new picture: on the canvas it lies on, or on
// the video's own frame, at the stored corner, size and margin.
TEST(LogoRefit, TheLogoIsDrawnAgainOnTheCanvasOrTheVideo)
{
    QTemporaryDir folder;
    // Prepared photos as the tool saves them; solid but for one clear corner pixel.
    const auto savedPhoto = [&folder](QSize size, const QString &name) {
        QImage photo(size, QImage::Format_ARGB32);
        photo.fill(qRgba(200, 30, 30, 255));
        photo.setPixel(0, 0, qRgba(0, 0, 0, 0));
        const QString path = QDir(folder.path()).filePath(name);
        return photo.save(path) ? path : QString();
    };

    struct Case {
        const char *what;
        std::shared_ptr<EditCmd> logo;
        std::shared_ptr<EditCmd> canvas;
        QSize picture;
        QRect expected;
    } cases[] = {
        {"a square logo at 40 %, margin 10 %, bottom right of a 1280 x 720 canvas",
            logoCommand(0, 1, 7, 1), frameCommand({1280, 720}), {640, 360},
            QRect(920, 360, 288, 288)},
        {"a wide logo at 25 %, margin 25 %, top left of a bare 1920 x 1080 video",
            logoCommand(0, 2, 4, 4), nullptr, {1920, 1080}, QRect(270, 270, 480, 240)},
    };
    cases[0].logo->tmpimg = savedPhoto({100, 100}, "logo_0.png");
    cases[1].logo->tmpimg = savedPhoto({200, 100}, "logo_1.png");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = c.logo->ratioind;
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        VideoLogoTool::updateCmd_lastcmd_preimg(c.logo, c.canvas, picture);
        const QSize canvas = c.canvas ? c.canvas->watermark.size() : c.picture;
        ASSERT_EQ(c.logo->watermark.size(), canvas);
        const QRect box = solidBox(c.logo->watermark);
        EXPECT_LE(std::abs(box.x() - c.expected.x()), 1) << box.x();
        EXPECT_LE(std::abs(box.y() - c.expected.y()), 1) << box.y();
        EXPECT_LE(std::abs(box.right() - c.expected.right()), 1) << box.right();
        EXPECT_LE(std::abs(box.bottom() - c.expected.bottom()), 1) << box.bottom();
        EXPECT_EQ(c.logo->ratioind, before) << "the choices stay";
    }
}

// After a trim the shipped program re-fits the logo through its factories, on the canvas of
// the newest canvas command.
TEST(LogoRefit, TheProgramsRefitReachesTheLogo)
{
    EditCmdHistory history;
    const std::shared_ptr<EditCmd> logo = logoCommand(3, 0, 2, 0);
    history.doCmd(frameCommand({720, 720}));
    history.doCmd(logo);
    OverlayRefitters refitters = appFactories().overlayRefit;
    refitters.freshPreview = [] {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::green);
        return picture;
    };
    refitOverlayCommands(history, refitters);
    EXPECT_EQ(logo->watermark.size(), QSize(720, 720));
    EXPECT_FALSE(solidBox(logo->watermark).isEmpty());
}
