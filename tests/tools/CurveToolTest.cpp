#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/CurveView.h"
#include "tools/VideoCurveTool.h"
#include "tools/ZTToneCurveGridDelegate.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kStraight[6] = {0, 0, 0.5f, 0.5f, 1, 1};

VideoCurveTool *curveTool(VideoToolBase *tool)
{
    return dynamic_cast<VideoCurveTool *>(tool);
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
    QWidget *middle = tool->cv->controlPoints()[1];
    const QPoint centre(25, 25);
    QTest::mousePress(middle, Qt::LeftButton, {}, centre);
    QTest::mouseMove(middle, centre - QPoint(0, 60));
    // While the finger moves only the curve follows.
    EXPECT_FLOAT_EQ(tool->param->param.ball[3], 0.5f);
    QTest::mouseRelease(middle, Qt::LeftButton, {}, centre - QPoint(0, 90));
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
    tool->switchRadio(2);
    EXPECT_EQ(tool->curtool, 2);
    EXPECT_EQ(tool->cv->point0(), QPointF(0.1f, 0.0f));
    tool->cv->setControlPoint_atIndex(QPointF(0.6, 0.2), 1);
    tool->toneCurveDidChange(tool->cv);
    EXPECT_FLOAT_EQ(tool->param->param.bred[3], 0.8f);
    EXPECT_FLOAT_EQ(tool->param->param.ball[3], 0.7f);
    tool->switchRadio(1);
    EXPECT_EQ(tool->cv->point1(), QPointF(0.4f, 0.7f));
}

class CountingDelegate : public ZTToneCurveGridDelegate {
public:
    void toneCurveDidChange(CurveView *) override { ++reports; }
    int reports = 0;
};

TEST(CurveView, PointsKeepTheirOrderAndStayInTheSquare)
{
    QWidget superview;
    CurveView view(&superview, QRect(0, 0, 200, 100));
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
        view.setControlPoint_atIndex(c.to, c.index);
        const QPointF points[] = {view.point0(), view.point1(), view.point2()};
        EXPECT_NEAR(points[c.index].x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(points[c.index].y(), c.expected.y(), 1e-9);
    }
    view.resetPoints();
    view.setControlPoint_atIndex(QPointF(0.2, 0.2), 3); // no such point
    EXPECT_EQ(view.point1(), QPointF(0.5, 0.5));
}

TEST(CurveView, ADragOverAViewWithoutAreaIsIgnored)
{
    QWidget superview;
    CurveView view(&superview, QRect(10, 10, 0, 0));
    CountingDelegate delegate;
    view.setDelegate(&delegate);
    ZTControlPoint *middle = view.controlPoints()[1];
    view.panControlPoint(middle, ZTControlPoint::PanState::Began, QPointF(10, 10), QPointF());
    view.panControlPoint(middle, ZTControlPoint::PanState::Ended, QPointF(), QPointF(5, -5));
    EXPECT_EQ(view.point1(), QPointF(0.5, 0.5));
    EXPECT_EQ(delegate.reports, 0);
    EXPECT_FALSE(std::isnan(view.point1().x()));
}

} // namespace
