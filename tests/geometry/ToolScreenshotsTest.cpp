/*
 * Opens the crop tool, then the rotate tool, over the sample the app starts with, and saves a
 * screenshot of the window for each. The crop's top-left corner handle is dragged inward and the
 * rotate slider moved a quarter of the way, so each picture shows the tool in use. Each tool is
 * cancelled before the next opens, so both start from the unedited sample. The test ends by
 * checking that both files exist and are not empty.
 */
#include "geometry/VideoRegionCropTool.h"
#include "geometry/VideoRotateTool.h"
#include "platform/ui/Button.h"
#include "shared/NResizeControl.h"
#include "tests/Screenshots.h"
#include "tests/UserInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolInput.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The crop and rotate tools open over the sample the app starts with, kept as pictures.
TEST(GeometryToolScreenshots, BothToolsOverTheSample)
{
    MainScreenHost host;
    // The wait for a first played frame makes sure the sample is loaded before any tool opens.
    ASSERT_FALSE(host.playedUntil([](const QImage &) { return true; }).isNull());
    QWidget *window = host.screen->view()->window();

    auto *crop = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    ASSERT_NE(crop, nullptr);
    // The drag starts at the handle's centre so the press lands on the handle.
    const QPoint middle(NResizeControl::kSize / 2, NResizeControl::kSize / 2);
    ASSERT_TRUE(userinput::drag(crop->pc->topLeftCornerView, middle, middle + QPoint(60, 40)));
    ASSERT_TRUE(testsupport::saveScreenshot(window, QStringLiteral("crop-tool.png")));
    host.cancel();

    auto *rotate = dynamic_cast<VideoRotateTool *>(host.chooseTool(QStringLiteral("Rotate")));
    ASSERT_NE(rotate, nullptr);
    // A quarter of the way along, about 11 degrees.
    ASSERT_TRUE(dragSlider(rotate->slider, 0.25f));
    ASSERT_TRUE(testsupport::saveScreenshot(window, QStringLiteral("rotate-tool.png")));
    host.cancel();

    for (const char *name : {"crop-tool.png", "rotate-tool.png"}) {
        const QFileInfo file(testsupport::screenshotFolder() + QLatin1Char('/') + name);
        EXPECT_GT(file.size(), 0) << name;
    }
}

} // namespace
