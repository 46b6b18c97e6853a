#include "platform/ui/RadioButton.h"
#include "platform/ui/RadioGroup.h"
#include "tests/UserInput.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/CurveView.h"
#include "tools/VideoCurveTool.h"
#include "tools/ZTToneCurveGridDelegate.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kStraight[6] = {0, 0, 0.5f, 0.5f, 1, 1};

VideoCurveTool *curveTool(VideoToolBase *tool)
{
    return dynamic_cast<VideoCurveTool *>(tool);
}

// A finger drags point `index` of the curve from its centre to `unit` of the curve view's
// square (y downwards), to the nearest whole point.
bool dragPoint(CurveView *curve, int index, QPointF unit)
{
    ZTControlPoint *point = curve->controlPoints().value(index);
    if (!point) {
        ADD_FAILURE() << "the curve has no point " << index;
        return false;
    }
    const QPoint centre(point->width() / 2, point->height() / 2);
    const QPointF target
        = QPointF(curve->pos()) + QPointF(unit.x() * curve->width(), unit.y() * curve->height());
    const QPoint delta = (target - QPointF(point->mapToParent(centre))).toPoint();
    return userinput::drag(point, centre, centre + delta);
}

TEST(VideoCurveTool, OpensWithStraightCurvesOnAnAllZeroRecord)
{
    StandInEditor editor(flatPicture(Qt::gray));
    VideoCurveTool *tool = curveTool(editor.open(2));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->curtool, 1);
    EXPECT_EQ(tool->cv->geometry(), QRect(10, 98, 355, 449));
    EXPECT_EQ(tool->cv->point1(), QPointF(0.5, 0.5));
    // The middle point's centre sits in the middle of the preview.
    EXPECT_EQ(tool->cv->controlPoints()[1]->geometry().center(), QPoint(10 + 177, 98 + 224));
    const ColorParam cp = editor.apply()->cp;
    EXPECT_EQ(cp.blevel, 1);
    for (const float *curve : {cp.ball, cp.bred, cp.bgreen, cp.bblue})
        EXPECT_TRUE(std::equal(curve, curve + 6, kStraight));
}

TEST(VideoCurveTool, LiftingTheMiddlePointBrightensMidGreysWhenTheFingerLifts)
{
    StandInEditor editor(flatPicture(QColor(128, 128, 128)));
    VideoCurveTool *tool = curveTool(editor.open(2));
    ASSERT_NE(tool, nullptr);
    const double before = meanLevel(editor.nextShownFrame());
    userinput::Finger finger(tool->cv->controlPoints()[1], QPoint(25, 25));
    ASSERT_TRUE(finger.isDown());
    finger.moveBy(QPoint(0, -60));
    // While the finger moves only the curve follows.
    EXPECT_FLOAT_EQ(tool->param->param.ball[3], 0.5f);
    finger.moveBy(QPoint(0, -30));
    finger.lift();
    const double after = meanLevel(editor.nextShownFrame());
    EXPECT_NEAR(tool->param->param.ball[3], 0.5 + 90.0 / 449, 0.01);
    EXPECT_GT(after, before + 20);
}

TEST(VideoCurveTool, EachCurveKeepsItsOwnPoints)
{
    StandInEditor editor(flatPicture(Qt::gray));
    editor.record.blevel = 1;
    const float all[6] = {0, 0.1f, 0.4f, 0.7f, 1, 0.9f};
    const float red[6] = {0.1f, 0, 0.6f, 0.3f, 0.9f, 1};
    std::copy(all, all + 6, editor.record.ball);
    std::copy(red, red + 6, editor.record.bred);
    std::copy(kStraight, kStraight + 6, editor.record.bgreen);
    std::copy(kStraight, kStraight + 6, editor.record.bblue);
    VideoCurveTool *tool = curveTool(editor.open(2));
    EXPECT_EQ(tool->cv->point1(), QPointF(0.4f, 0.7f));
    const QList<ui::RadioButton *> radios = tool->radios->buttons();
    ASSERT_EQ(radios.size(), 4);
    ASSERT_TRUE(userinput::tap(radios[1])); // "Red"
    EXPECT_EQ(tool->curtool, 2);
    EXPECT_EQ(tool->cv->point0(), QPointF(0.1f, 0.0f));
    ASSERT_TRUE(dragPoint(tool->cv, 1, QPointF(0.6, 0.2)));
    // To the nearest whole point of the 449-point-high preview.
    EXPECT_NEAR(tool->param->param.bred[3], 0.8f, 1.0 / 449);
    EXPECT_FLOAT_EQ(tool->param->param.ball[3], 0.7f);
    ASSERT_TRUE(userinput::tap(radios[0])); // "All"
    EXPECT_EQ(tool->cv->point1(), QPointF(0.4f, 0.7f));
}

class CountingDelegate : public ZTToneCurveGridDelegate {
public:
    void toneCurveDidChange(CurveView *) override { ++reports; }
    int reports = 0;
};

TEST(CurveView, PointsKeepTheirOrderAndStayInTheSquare)
{
    // Room around the curve for fingers that overshoot it.
    QWidget superview;
    superview.resize(700, 300);
    CurveView view(&superview, QRect(250, 100, 200, 100));
    superview.show();
    struct Case {
        int index;
        QPointF to; // unit square, y downwards
        QPointF expected; // y upwards
    };
    const Case cases[] = {
        {1, {-1, 0.5}, {0.05, 0.5}}, // stops right of the first point
        {1, {2, 0.5}, {0.95, 0.5}}, // and left of the last
        {0, {0.9, 0.5}, {0.45, 0.5}}, // the first stops left of the middle
        {2, {0, 0.5}, {0.55, 0.5}}, {1, {0.5, -0.5}, {0.5, 1}}, // above the top pins y at 1
        {1, {0.5, 1.5}, {0.5, 0}}, // below the bottom at 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        view.resetPoints();
        ASSERT_TRUE(dragPoint(&view, c.index, c.to));
        const QPointF points[] = {view.point0(), view.point1(), view.point2()};
        EXPECT_NEAR(points[c.index].x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(points[c.index].y(), c.expected.y(), 1e-9);
    }
    view.resetPoints();
    view.setControlPoint_atIndex(QPointF(0.2, 0.2), 3); // no such point: only code names one
    EXPECT_EQ(view.point1(), QPointF(0.5, 0.5));
}

TEST(CurveView, ADragOverAViewWithoutAreaIsIgnored)
{
    QWidget superview;
    superview.resize(200, 200);
    CurveView view(&superview, QRect(10, 10, 0, 0));
    CountingDelegate delegate;
    view.setDelegate(&delegate);
    superview.show();
    // Every point sits on the same spot; the finger drags the one on top.
    ASSERT_NE(
        qobject_cast<ZTControlPoint *>(userinput::widgetAt(&superview, QPoint(10, 10))), nullptr);
    userinput::dragWindow(&superview, QPoint(10, 10), QPoint(15, 5));
    EXPECT_EQ(view.point0(), QPointF(0, 0));
    EXPECT_EQ(view.point1(), QPointF(0.5, 0.5));
    EXPECT_EQ(view.point2(), QPointF(1, 1));
    EXPECT_EQ(delegate.reports, 0);
    EXPECT_FALSE(std::isnan(view.point1().x()));
}

} // namespace
