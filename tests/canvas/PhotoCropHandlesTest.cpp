#include "canvas/RWCropRectView.h"
#include "canvas/RWCropView.h"
#include "shared/NResizeControl.h"
#include "tests/canvas/PhotoCropUser.h"
#include "tests/geometry/RectExpect.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Handle drags land on whole points, so rectangles agree to about a point.
constexpr double kPoint = 1.01;

// A 4:3 photo with a different colour in each quarter.
QImage quarteredPhoto(int width = 1200, int height = 900)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return photo;
}

using HandleOf = QPointer<NResizeControl> RWCropRectView::*;

// A handle dragged past the opposite side stops the rectangle at 100 points, the opposite
// edges staying where they were.
TEST(PhotoCropHandles, EachHandleStopsAtTheMinimum)
{
    struct Case {
        const char *name;
        HandleOf handle;
        QPoint delta;
        // The expected frame from the frame I before the drag.
        core::Rect (*expected)(const core::Rect &i);
    };
    const Case cases[] = {
        {"top-left", &RWCropRectView::topLeftCornerView, {300, 300},
            [](const core::Rect &i) {
                return core::Rect(i.maxX() - 100, i.maxY() - 100, 100, 100);
            }},
        {"top-right", &RWCropRectView::topRightCornerView, {-300, 300},
            [](const core::Rect &i) { return core::Rect(i.x(), i.maxY() - 100, 100, 100); }},
        {"bottom-left", &RWCropRectView::bottomLeftCornerView, {300, -300},
            [](const core::Rect &i) { return core::Rect(i.maxX() - 100, i.y(), 100, 100); }},
        {"bottom-right", &RWCropRectView::bottomRightCornerView, {-300, -300},
            [](const core::Rect &i) { return core::Rect(i.x(), i.y(), 100, 100); }},
        {"top edge", &RWCropRectView::topEdgeView, {0, 300},
            [](const core::Rect &i) { return core::Rect(i.x(), i.maxY() - 100, i.width(), 100); }},
        {"left edge", &RWCropRectView::leftEdgeView, {300, 0},
            [](const core::Rect &i) { return core::Rect(i.maxX() - 100, i.y(), 100, i.height()); }},
        {"bottom edge", &RWCropRectView::bottomEdgeView, {0, -300},
            [](const core::Rect &i) { return core::Rect(i.x(), i.y(), i.width(), 100); }},
        {"right edge", &RWCropRectView::rightEdgeView, {-300, 0},
            [](const core::Rect &i) { return core::Rect(i.x(), i.y(), 100, i.height()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PhotoCropUser user(quarteredPhoto());
        RWCropRectView *rect = user.view()->cropRectView;
        const core::Rect before = rect->frame();
        expectRectNear(user.dragHandle(rect->*c.handle, c.delta), c.expected(before), kPoint);
    }
}

// With a fixed ratio every drag keeps it; a corner follows the larger movement.
TEST(PhotoCropHandles, FixedRatiosHoldThroughDrags)
{
    struct Case {
        const char *name;
        long long ratioTag;
        double heightPerWidth;
        HandleOf handle;
        QPoint delta;
    };
    const Case cases[] = {
        {"1:1 corner, mostly across", 1, 1, &RWCropRectView::bottomRightCornerView, {-50, -10}},
        {"1:1 corner, mostly down", 1, 1, &RWCropRectView::topLeftCornerView, {10, 60}},
        {"16:9 right edge", 6, 9.0 / 16, &RWCropRectView::rightEdgeView, {-40, 0}},
        {"9:16 top edge", 7, 16.0 / 9, &RWCropRectView::topEdgeView, {0, 70}},
        {"2:1 collapsed corner", 8, 0.5, &RWCropRectView::bottomLeftCornerView, {300, -300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PhotoCropUser user(quarteredPhoto());
        ASSERT_TRUE(user.chooseRatio(c.ratioTag));
        RWCropRectView *rect = user.view()->cropRectView;
        const core::Rect held = user.dragHandle(rect->*c.handle, c.delta);
        EXPECT_NEAR(held.height() / held.width(), c.heightPerWidth, 0.01);
        // Nothing collapses below the minimum: the shorter side ends at 100 at the least.
        EXPECT_GE(std::min(held.width(), held.height()), 100 - kPoint);
        // Released, the crop area keeps the ratio in the photo's own points.
        const core::Rect photoArea = user.view()->zoomedCropRect();
        EXPECT_NEAR(photoArea.height() / photoArea.width(), c.heightPerWidth, 0.01);
    }
}

// Released, the part of the photo under the edited rectangle fills the editing rectangle
// again, as large as it fits and centred.
TEST(PhotoCropHandles, ReleaseZoomsTheEditToFill)
{
    struct Case {
        const char *name;
        HandleOf handle;
        QPoint delta;
    };
    const Case cases[] = {
        {"right edge in", &RWCropRectView::rightEdgeView, {-100, 0}},
        {"bottom edge up", &RWCropRectView::bottomEdgeView, {0, -80}},
        {"top-left corner in", &RWCropRectView::topLeftCornerView, {60, 30}},
        {"left edge far in", &RWCropRectView::leftEdgeView, {200, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage photo = quarteredPhoto();
        PhotoCropUser user(photo);
        RWCropView *view = user.view();
        const core::Rect fitted = view->cropRect();
        const double pointsPerPixel = fitted.width() / photo.width();
        EXPECT_FALSE(view->userHasModifiedCropArea());
        const core::Rect held = user.dragHandle(view->cropRectView->*c.handle, c.delta);

        const core::Rect filled = core::aspectFitRect(view->editingRect(), held.size);
        expectRectNear(view->cropRect(), filled, kPoint);
        expectRectNear(view->cropRectView->frame(), filled, kPoint);
        const core::Rect expected((held.x() - fitted.x()) / pointsPerPixel,
            (held.y() - fitted.y()) / pointsPerPixel, held.width() / pointsPerPixel,
            held.height() / pointsPerPixel);
        expectRectNear(view->zoomedCropRect(), expected, 2 / pointsPerPixel);
        EXPECT_TRUE(view->userHasModifiedCropArea());
    }
}

// A drag out past the photo's edge stops at the photo; with a kept ratio the other side
// shrinks in proportion, so the crop area never leaves the photo.
TEST(PhotoCropHandles, DragsStopAtThePhotosEdge)
{
    struct Case {
        const char *name;
        long long ratioTag; // -1: free
        HandleOf handle;
        QPoint delta;
    };
    const Case cases[] = {
        {"free left edge", -1, &RWCropRectView::leftEdgeView, {-100, 0}},
        {"free top-left corner", -1, &RWCropRectView::topLeftCornerView, {-80, -120}},
        {"1:1 left edge", 1, &RWCropRectView::leftEdgeView, {-200, 0}},
        {"1:1 bottom-right corner", 1, &RWCropRectView::bottomRightCornerView, {150, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage photo = quarteredPhoto();
        PhotoCropUser user(photo);
        if (c.ratioTag >= 0) {
            ASSERT_TRUE(user.chooseRatio(c.ratioTag));
        }
        const core::Rect before = user.view()->zoomedCropRect();
        user.dragHandle(user.view()->cropRectView->*c.handle, c.delta);
        const core::Rect after = user.view()->zoomedCropRect();
        EXPECT_GE(after.x(), -0.5);
        EXPECT_GE(after.y(), -0.5);
        EXPECT_LE(after.maxX(), photo.width() + 0.5);
        EXPECT_LE(after.maxY(), photo.height() + 0.5);
        if (c.ratioTag >= 0) {
            EXPECT_NEAR(after.height() / after.width(), before.height() / before.width(), 0.01);
        } else { // the crop area was the whole photo, and stays it
            expectRectNear(after, core::Rect(0, 0, photo.width(), photo.height()), 2);
        }
    }
}

} // namespace
