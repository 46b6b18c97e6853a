#include "platform/gpu/ImageView.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SegmentedControl.h"
#include "shared/ViewTranslation.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolFixtures.h"
#include "tests/tools/ToolInput.h"
#include "tools/ColorButton.h"
#include "tools/ColorPanel.h"
#include "tools/CurveView.h"
#include "tools/JWColorPickerViewController2.h"
#include "tools/ReColorPanel.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"
#include "tools/VideoCurveTool.h"
#include "tools/VideoKeepColorTool.h"
#include "tools/VideoMapTool.h"
#include "tools/VideoReColorTool.h"
#include "tools/VideoVigTool.h"
#include "tools/ZTControlPoint.h"

#include <QDir>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

// Every page of every colour tool, as a user reaches it on the main screen: a tap on the page
// selector at window coordinates, then a real drag of the page's slider or a tap on its colour
// button, which must change the GPU preview. Each tool also leaves a picture of the whole
// window, with its page selector, in the build tree's screenshot folder.

namespace {

// Three bands of mid-level colours, so that every colour change moves some of them.
QImage threeBands(QSize size = QSize(192, 96))
{
    QImage picture(size, QImage::Format_RGBA8888);
    QPainter painter(&picture);
    const int third = size.width() / 3;
    painter.fillRect(0, 0, third, size.height(), QColor(200, 60, 60));
    painter.fillRect(third, 0, third, size.height(), QColor(60, 200, 60));
    painter.fillRect(2 * third, 0, size.width() - 2 * third, size.height(), QColor(60, 60, 200));
    return picture;
}

// The middle of band `index`, as fractions of the picture.
QPointF bandCentre(int index)
{
    return {(index + 0.5) / 3, 0.5};
}

// The mean difference of two frames over their channels, 0 to 255.
double difference(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage y = b.size() == a.size()
        ? b.convertToFormat(QImage::Format_RGBA8888)
        : b.scaled(a.size()).convertToFormat(QImage::Format_RGBA8888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (int i = 0; i < 4 * x.width(); i += 4)
            sum += std::abs(p[i] - q[i]) + std::abs(p[i + 1] - q[i + 1])
                + std::abs(p[i + 2] - q[i + 2]);
    }
    return sum / (3.0 * x.width() * x.height());
}

// The screenshot folder of the build tree, made when missing; empty when none is set.
QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("REELHUE_SCREENSHOTS");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

class MainScreenPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.load(testsupport::pictureClip("bands", threeBands())));
    }

    // The preview once the tool's first rendering is shown.
    QImage settledPreview()
    {
        return host.previewUntil([](const QImage &frame) { return !frame.isNull(); });
    }

    // Waits for the GPU preview to show something other than `before`; true when it does.
    bool previewChanges(const QImage &before)
    {
        const QImage after = host.previewUntil(
            [&before](const QImage &frame) { return difference(frame, before) > 3; });
        return difference(after, before) > 3;
    }

    // Saves the whole window as `name`.png and checks that `selector` is drawn in it: the
    // white of its titles and hairline on the grey panel.
    void keepScreenshot(const QString &name, QWidget *selector)
    {
        settledPreview();
        QWidget *window = host.screen->view()->window();
        const QImage shot = window->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QRect area(selector->mapTo(window, QPoint(0, 0)), selector->size());
        int white = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(shot.pixel(
                        x * shot.width() / window->width(), y * shot.height() / window->height()))
                    > 200)
                    ++white;
            }
        }
        EXPECT_GT(white, 20) << name.toStdString() << ": the page selector is not in the picture";
        const QString folder = screenshotFolder();
        if (!folder.isEmpty()) {
            EXPECT_TRUE(shot.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        }
    }

    // A tap on segment `index` of the tool's selector brings that page on screen.
    void reachPage(ColorToolFrame *tool, int index)
    {
        ASSERT_TRUE(tapSegment(tool->seg, index));
        EXPECT_EQ(tool->segind, index);
        if (index < tool->dp.size()) {
            EXPECT_EQ(viewTranslation(tool->dp[index]), QPointF(0, 0));
            EXPECT_TRUE(userinput::reachable(tool->dp[index]));
        }
    }

    // Taps `button`, chooses a colour on the picker it opens and saves it.
    void chooseColour(QWidget *button, void (*pick)(ui::ColorPickerView *))
    {
        ASSERT_TRUE(userinput::tap(button));
        JWColorPickerViewController2 *picker = presentedPicker(host.screen);
        ASSERT_NE(picker, nullptr);
        pick(picker->colorPickerView());
        ASSERT_TRUE(tapSave(picker));
        CaptureViewController *screen = host.screen;
        ASSERT_TRUE(testsupport::runEventsUntil(
            [screen] { return screen->presentedViewController() == nullptr; }));
    }

    MainScreenHost host;
};

TEST_F(MainScreenPages, EverySliderPageIsReachedAndMovesThePreview)
{
    struct Case {
        long long tag;
        const char *name;
        std::vector<float> targets; // where a finger drags each page's slider
    };
    const Case cases[] = {
        {3, "hsb", {0.6f, -0.8f, 0.5f}},
        {4, "rgb", {0.6f, 0.6f, 0.6f}},
        {8, "contrast", {0.7f}},
        {9, "temperature", {0.95f, 0.7f}},
        {5, "vignette", {0.1f, 0.3f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *tool = dynamic_cast<ColorToolFrame *>(host.open(c.tag));
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(userinput::reachable(tool->seg));
        keepScreenshot(
            QStringLiteral("colour-tool-%1").arg(QString::fromLatin1(c.name)), tool->seg);
        for (int i = 0; i < int(c.targets.size()); ++i) {
            SCOPED_TRACE(i);
            reachPage(tool, i);
            const QImage before = settledPreview();
            auto *page = qobject_cast<SlidePanel *>(tool->dp.value(i));
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(dragSlider(page->slider(), c.targets[i]));
            EXPECT_TRUE(previewChanges(before));
        }
        if (auto *vignette = dynamic_cast<VideoVigTool *>(tool)) {
            // The third page holds the colour button.
            reachPage(tool, 2);
            const QImage before = settledPreview();
            chooseColour(vignette->btn1, pickRed);
            EXPECT_EQ(vignette->color1, QColor(255, 0, 0));
            EXPECT_TRUE(previewChanges(before));
        }
        host.cancel();
        ASSERT_EQ(host.screen->currentTool(), nullptr);
    }
}

TEST_F(MainScreenPages, TheMapToolsSegmentAndBothColourButtonsMoveThePreview)
{
    auto *tool = dynamic_cast<VideoMapTool *>(host.open(10));
    ASSERT_NE(tool, nullptr);
    keepScreenshot(QStringLiteral("colour-tool-map"), tool->seg);
    reachPage(tool, 0); // its one segment: nothing slides
    QImage before = settledPreview();
    chooseColour(tool->btn1, pickWhite);
    EXPECT_EQ(tool->color1, QColor(255, 255, 255));
    EXPECT_TRUE(previewChanges(before));
    before = settledPreview();
    chooseColour(tool->btn2, pickRed);
    EXPECT_EQ(tool->color2, QColor(255, 0, 0));
    EXPECT_TRUE(previewChanges(before));
}

TEST_F(MainScreenPages, EachPickedColourPageIsReachedAndItsControlsMoveThePreview)
{
    for (long long tag : {0LL, 1LL}) {
        SCOPED_TRACE(tag);
        auto *tool = dynamic_cast<ColorToolFrame *>(host.open(tag));
        ASSERT_NE(tool, nullptr);
        keepScreenshot(
            QStringLiteral("colour-tool-%1").arg(tag == 0 ? "keep" : "recolour"), tool->seg);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            reachPage(tool, i);
            // A finger picks band i's colour from the preview for this page's slot.
            QImage before = settledPreview();
            host.tapAt(bandCentre(i));
            EXPECT_TRUE(previewChanges(before));
            before = settledPreview();
            if (auto *keep = qobject_cast<ColorPanel *>(tool->dp.value(i))) {
                // A range of nothing keeps nothing: the band turns grey again.
                ASSERT_TRUE(dragSlider(keep->slider, 0));
            } else {
                auto *recolour = qobject_cast<ReColorPanel *>(tool->dp.value(i));
                ASSERT_NE(recolour, nullptr);
                ASSERT_TRUE(dragSlider(recolour->slider1, -0.5f));
            }
            EXPECT_TRUE(previewChanges(before));
        }
        host.cancel();
    }
}

TEST_F(MainScreenPages, EachCurveIsChosenByItsButtonAndShapedByADrag)
{
    auto *tool = dynamic_cast<VideoCurveTool *>(host.open(2));
    ASSERT_NE(tool, nullptr);
    const QList<ui::RadioButton *> radios = tool->radios->buttons();
    ASSERT_EQ(radios.size(), 4);
    keepScreenshot(QStringLiteral("colour-tool-curve"), radios[0]);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(userinput::tap(radios[k]));
        EXPECT_EQ(tool->curtool, k + 1);
        const QImage before = settledPreview();
        // The middle point goes up by a fifth of the preview's height.
        ASSERT_TRUE(userinput::drag(tool->cv->controlPoints()[1], QPoint(25, 25), QPoint(25, -65)));
        EXPECT_TRUE(previewChanges(before));
    }
}

} // namespace
