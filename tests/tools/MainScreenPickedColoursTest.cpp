/*
 * Drives the two picking colour tools on the whole main screen over a clip whose left half is red
 * and right half blue, checking the preview, the played video and the export. Each test opens a
 * tool by its item tag, 0 for keep and 1 for recolour, taps the preview at a fraction of the
 * picture, waits for the GPU preview to meet a colour predicate, then applies and reads the
 * screen's colour record and command list. The colour checks are loose channel thresholds, so
 * small shifts in played or exported frames still pass.
 */
#include "platform/gpu/ImageView.h"
#include "tests/ClipFixtures.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/VideoKeepColorTool.h"
#include "tools/VideoReColorTool.h"

#include <gtest/gtest.h>

namespace {

// The centre of the red left half, as fractions of the picture's width and height: x 0.25 is half
// way across the left half.
constexpr QPointF kRedHalf(0.25, 0.5);

// Grey means neighbouring channels within 13 of each other: (120, 128, 131) passes, while (120,
// 140, 130) fails on red against green, 20 apart.
bool isGrey(const QColor &c)
{
    return std::abs(c.red() - c.green()) < 14 && std::abs(c.green() - c.blue()) < 14;
}

bool isRed(const QColor &c)
{
    return c.red() > 200 && c.green() < 50 && c.blue() < 50;
}

bool isBlue(const QColor &c)
{
    return c.blue() > 200 && c.red() < 50 && c.green() < 50;
}

// Samples of each half away from the edge between them and from the picture's border.
const QPointF kLeftSamples[] = {{0.1, 0.2}, {0.25, 0.5}, {0.4, 0.8}};
const QPointF kRightSamples[] = {{0.6, 0.2}, {0.75, 0.5}, {0.9, 0.8}};

// True only when all three left samples read red and all three right samples read grey; it serves
// both as the wait condition and as the final check.
bool redKeptBlueGrey(const QImage &frame)
{
    for (QPointF at : kLeftSamples) {
        if (!isRed(colourAt(frame, at.x(), at.y())))
            return false;
    }
    for (QPointF at : kRightSamples) {
        if (!isGrey(colourAt(frame, at.x(), at.y())))
            return false;
    }
    return true;
}

// Distance between two hues in degrees, across the wrap.
int hueDistance(int a, int b)
{
    // Hues 350 and 10 give |350 - 10| = 340, then min(340, 20) = 20; the modulo keeps hues 360 or
    // more apart in range.
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

// The half-red, half-blue clip the tests pick from.
class MainScreenPickedColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The samples are fractions of the picture, so they hold at this 160 by 96 size or any
        // other.
        const QString clip = testsupport::pictureClip("red-blue", halfRedHalfBlue(QSize(160, 96)));
        ASSERT_TRUE(host.load(clip));
    }

    MainScreenHost host;
};

TEST_F(MainScreenPickedColours, KeepingRedTurnsBlueGreyInThePreviewAndTheExport)
{
    auto *tool = dynamic_cast<VideoKeepColorTool *>(host.open(0));
    ASSERT_NE(tool, nullptr);
    // Before any pick the tool shows the clip unchanged, so the red half still reads red.
    EXPECT_TRUE(isRed(colourAt(host.screen->preview(), kRedHalf.x(), kRedHalf.y())));

    host.tapAt(kRedHalf);
    const QImage preview = host.previewUntil(redKeptBlueGrey);
    EXPECT_TRUE(redKeptBlueGrey(preview));
    // After the pick the first keep slot is on, stored as 1.
    EXPECT_EQ(tool->param->param.c1.benable, 1);

    host.apply();
    // Applying the keep tool stores colour mode 1 on the screen's record.
    EXPECT_EQ(host.screen->cp().bcolor, 1);
    EXPECT_EQ(host.screen->cp().c1.benable, 1);
    EXPECT_TRUE(redKeptBlueGrey(host.playedUntil(redKeptBlueGrey)));
    const QImage exported = host.exportedFrame();
    ASSERT_FALSE(exported.isNull());
    // On failure both halves' colours are printed by name, to show what the export held.
    EXPECT_TRUE(redKeptBlueGrey(exported))
        << colourAt(exported, 0.25, 0.5).name().toStdString() << " "
        << colourAt(exported, 0.75, 0.5).name().toStdString();
}

TEST_F(MainScreenPickedColours, RecolouringRedTurnsItByAQuarterOfTheHueCircle)
{
    ASSERT_NE(dynamic_cast<VideoReColorTool *>(host.open(1)), nullptr);
    host.tapAt(kRedHalf);
    // Turned means the left sample keeps a high saturation but its hue has moved more than 60
    // degrees from red, while the right half stays blue.
    const auto turned = [](const QImage &frame) {
        const QColor left = colourAt(frame, 0.25, 0.5);
        return left.hsvSaturation() > 150 && hueDistance(left.hue(), 0) > 60
            && isBlue(colourAt(frame, 0.75, 0.5));
    };
    const QImage preview = host.previewUntil(turned);
    ASSERT_TRUE(turned(preview));
    // A hue shift of 0.5 is a quarter turn of the hue circle; the unpicked blue stays.
    const int shifted = colourAt(preview, 0.25, 0.5).hue();
    // Near 90 degrees from red either way round: a hue of 95 gives distance 95, and |95 - 90| = 5
    // < 15.
    EXPECT_LT(std::abs(hueDistance(shifted, 0) - 90), 15) << shifted;

    host.apply();
    EXPECT_EQ(host.screen->cp().bcolor, 2);
    // The applied slot keeps the hue shift of 0.5 that the first pick set.
    EXPECT_FLOAT_EQ(host.screen->cp().rc1.th, 0.5f);
    const QImage exported = host.exportedFrame();
    ASSERT_FALSE(exported.isNull());
    for (QPointF at : kLeftSamples) {
        const QColor c = colourAt(exported, at.x(), at.y());
        EXPECT_LT(hueDistance(c.hue(), shifted), 15) << c.name().toStdString();
    }
    for (QPointF at : kRightSamples)
        EXPECT_TRUE(isBlue(colourAt(exported, at.x(), at.y())));
}

TEST_F(MainScreenPickedColours, KeepThenRecolourEndsInRecolourMode)
{
    host.open(0);
    host.tapAt(kRedHalf);
    host.apply();
    EXPECT_EQ(host.screen->cp().bcolor, 1);
    EXPECT_TRUE(redKeptBlueGrey(host.playedUntil(redKeptBlueGrey)));

    host.open(1);
    host.apply();
    EXPECT_EQ(host.screen->cp().bcolor, 2);
    EXPECT_EQ(host.screen->cp().c1.benable, 1); // the kept colour stays, without effect
    // One command for each Apply.
    ASSERT_EQ(host.screen->cmd()->cmdlist.size(), 2u);
    // Nothing is recoloured and nothing is kept any more: the clip plays as it is.
    const auto original = [](const QImage &frame) {
        return isRed(colourAt(frame, 0.25, 0.5)) && isBlue(colourAt(frame, 0.75, 0.5));
    };
    EXPECT_TRUE(original(host.playedUntil(original)));
}

} // namespace
