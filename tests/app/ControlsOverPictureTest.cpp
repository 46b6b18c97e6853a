#include "app/AppFactories.h"
#include "editor/SLVideoView.h"
#include "platform/ui/Button.h"
#include "screens/trim/TrimViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/app/AppOnDevice.h"
#include "tests/app/Legibility.h"
#include "tests/dubbing/SoundSourceUser.h"

#include <QFontMetricsF>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

// White icons and titles that stand over the picture, on every device, over a square take of
// one colour, white or black: the main screen's Tools, Trim and Dub buttons with the ad banner
// up (it lifts them further over the picture), and on the trim screen the result's length, the
// replay button and the play time over its player. Each keeps its contrast with what lies
// around it in a grab of the window, whatever the picture.

namespace {

using PictureCase = std::tuple<const char *, const char *>; // device, colour of the take

class ControlsOverPicture : public ::testing::TestWithParam<PictureCase> {
protected:
    ControlsOverPicture()
    {
        host.emplace(
            [](MainScreenFactories &factories) { factories.adsBanner = appFactories().adsBanner; });
    }

    // The banner up, then a square take of the case's colour as the working video.
    void loadSquareTake()
    {
        ASSERT_TRUE(
            testsupport::runEventsUntil([this] { return host->screen->showads() == 1; }, 10000));
        QImage picture(240, 240, QImage::Format_RGB32);
        picture.fill(colour);
        // Long enough to be seen playing.
        ASSERT_TRUE(host->load(
            testsupport::pictureClip(QStringLiteral("square-%1").arg(colour.name()), picture, 10)));
    }

    QImage grab()
    {
        return windowOf(*host)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Whether the grab shows the take's colour at `point` of `view`.
    bool showsTake(QWidget *view, QPoint point)
    {
        const QRgb seen = grab().pixel(view->mapTo(view->window(), point));
        return legibility::contrast(seen, colour.rgb()) < 1.1;
    }
    static QRect inWindow(const QWidget *view, const QRectF &box)
    {
        return box.translated(view->mapTo(view->window(), QPoint())).toRect();
    }

    void expectIconAndTitleRead(const QImage &seen, const ui::Button *button) const
    {
        SCOPED_TRACE(button->title().toStdString());
        EXPECT_GE(legibility::iconContrast(seen, button->image(ui::Button::State::Normal),
                      inWindow(button, button->imageRect())),
            legibility::kIcon);
        if (!button->title().isEmpty()) {
            EXPECT_GE(legibility::textContrast(seen, inWindow(button, button->titleRect())),
                legibility::kText);
        }
    }
    void expectTextReads(const QImage &seen, const QLabel *label) const
    {
        SCOPED_TRACE(label->text().toStdString());
        ASSERT_FALSE(label->text().isEmpty());
        const QRectF text = QFontMetricsF(label->font())
                                .boundingRect(QRectF(label->contentsRect()),
                                    int(label->alignment()), label->text());
        EXPECT_GE(legibility::textContrast(seen, inWindow(label, text)), legibility::kText);
    }

    DeviceScope m_device{std::get<0>(GetParam())};
    QColor colour{QString::fromLatin1(std::get<1>(GetParam()))};
    std::optional<MainScreenHost> host;
};

TEST_P(ControlsOverPicture, MainScreenButtonsReadOnTheTake)
{
    loadSquareTake();
    ASSERT_FALSE(HasFailure());
    ui::Button *tools = host->screen->btn3();
    // The take lies under the row: it shows just beside it.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return showsTake(tools, QPoint(-3, tools->height() / 2)); }));
    const QImage seen = grab();
    for (ui::Button *button : {host->screen->btn3(), host->screen->btn1(), host->screen->btn2()}) {
        ASSERT_TRUE(userinput::reachable(button));
        expectIconAndTitleRead(seen, button);
    }
}

TEST_P(ControlsOverPicture, TrimScreenLabelsAndReplayReadOnTheTake)
{
    loadSquareTake();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(userinput::tap(host->screen->btn1()));
    TrimViewController *trim = shownTrimScreen(host->screen);
    ASSERT_NE(trim, nullptr);
    // The player shows the take while it plays; the replay button starts it.
    ASSERT_TRUE(userinput::tap(trim->playButton()));
    SLVideoView *player = trim->vview();
    const QPoint clearOfBadge(player->width() / 4, player->height() * 3 / 4);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return showsTake(player, clearOfBadge); }));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player->labelTime->text().isEmpty(); }));
    const QImage seen = grab();
    expectTextReads(seen, trim->textk());
    expectTextReads(seen, player->labelTime);
    expectIconAndTitleRead(seen, trim->playButton());
}

INSTANTIATE_TEST_SUITE_P(Devices, ControlsOverPicture,
    ::testing::Combine(::testing::ValuesIn(kDevices), ::testing::Values("white", "black")),
    [](const ::testing::TestParamInfo<PictureCase> &info) {
        return caseName(std::get<0>(info.param), std::get<1>(info.param));
    });

} // namespace
