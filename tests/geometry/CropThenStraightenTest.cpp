#include "engine/EditCmdHistory.h"
#include "geometry/VideoRegionCropTool.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/FloatSlider.h"
#include "tests/app/EditingSession.h"
#include "tests/geometry/GeometryInput.h"
#include "tests/tools/ToolInput.h"

#include <gtest/gtest.h>

// An off-centre crop followed by a mirror and a straightening: the picture leans about the
// middle of the region kept, so the clip's numbered squares, well away from that middle, land
// where the tool showed them. Read there, they give the frame of each time on the paused and
// the playing screen and in the export.

namespace {

TEST(CropThenStraighten, EveryViewShowsEachFrameWhereTheToolPutIt)
{
    EditingSession session;
    ASSERT_FALSE(HasFailure());
    MainScreenHost &host = session.host;
    PictureModel &model = session.model;

    // The top-left corner dragged in by 12 % of the picture's width and 10 % of its height.
    auto *crop = dynamic_cast<VideoRegionCropTool *>(host.chooseTool(QStringLiteral("Crop")));
    ASSERT_NE(crop, nullptr);
    ASSERT_NE(crop->pc, nullptr);
    const core::Rect picture = crop->getrc();
    ASSERT_TRUE(dragHandle(crop->pc->topLeftCornerView,
        QPoint(int(picture.width() * 0.12), int(picture.height() * 0.1))));
    host.apply();
    const std::shared_ptr<EditCmd> cropped = host.screen->cmd()->lastCmdofType(EditCmd::kCrop);
    ASSERT_NE(cropped, nullptr);
    ASSERT_GT(cropped->croprc.x(), 20);
    model.crop(core::toQRectF(cropped->croprc));

    // Mirrored left to right, then straightened by about 10 degrees.
    auto *rotate = dynamic_cast<VideoRotateTool *>(host.chooseTool(QStringLiteral("Rotate")));
    ASSERT_NE(rotate, nullptr);
    ASSERT_TRUE(tapPanelButton(rotate, "fliph"));
    ASSERT_TRUE(dragSlider(rotate->slider, 10.0f / 45));
    host.apply();
    const std::shared_ptr<EditCmd> turned = host.screen->cmd()->lastCmdofType(EditCmd::kTransform);
    ASSERT_NE(turned, nullptr);
    ASSERT_GT(std::abs(turned->angle), 0.1);
    model.mirrorAndStraighten(turned->angle, core::toQRectF(turned->croprc).size());

    // Paused, playing and exported, the clip's frames show at their times, placed alike.
    session.expectEveryView();
}

} // namespace
