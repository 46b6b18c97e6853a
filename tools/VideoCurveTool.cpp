/*
 * Runs the tone-curve tool. setup builds the panel and four radio buttons, then lays a curve view
 * over the editor's preview frame, creates the record and shows curve 1. switchRadio copies the
 * chosen curve's three points from the record onto the view and remembers which curve is being
 * edited; toneCurveDidChange sends the view's points back for that curve. cleanup hands the view
 * to the slide-out, which removes it once the panel has gone.
 */
#include "tools/VideoCurveTool.h"

#include "platform/core/QtGeometry.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/RadioGroup.h"
#include "tools/CurveView.h"

namespace {

// Three (x, y) points, (0,0), (0.5,0.5) and (1,1), in the same layout as each curve array in the
// record.
constexpr float kStraightCurve[6] = {0, 0, 0.5f, 0.5f, 1, 1};

} // namespace

VideoCurveTool::~VideoCurveTool()
{
    // Set up but never cleaned up: nothing else removes the curve from the editor's view.
    delete cv;
}

QString VideoCurveTool::toolname() const
{
    return core::localizedString(QStringLiteral("Curve"));
}

void VideoCurveTool::applyDefaults(ColorParam &copy) const
{
    // Curves that are already on keep their shapes; only a record with curves off gets all four
    // set to the straight diagonal and turned on.
    if (copy.blevel != 0)
        return;
    copy.blevel = 1;
    for (float *curve : {copy.ball, copy.bred, copy.bgreen, copy.bblue})
        std::copy(std::begin(kStraightCurve), std::end(kStraightCurve), curve);
}

void VideoCurveTool::makeRadioButtons()
{
    radios = new ui::RadioGroup(this);
    // The width minus 10 points at each side, split in four: on a 420-wide screen b is 100 and the
    // buttons start at x 10, 110, 210 and 310.
    const float b = float(screenSize().width() - 20) / 4;
    const char *titles[] = {"All", "Red", "Green", "Blue"};
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    // Button tags are k + 1, so 1 to 4 as switchRadio expects; "All" starts checked to match the
    // switchRadio(1) at the end of setup.
    for (int k = 0; k < 4; ++k) {
        auto *button = new ui::RadioButton(
            core::localizedString(QString::fromLatin1(titles[k])), k + 1, panel1);
        button->setGeometry(int(10 + k * b), 40, int(b), 40);
        button->setTitleColor(Qt::white);
        button->setTitleFont(font);
        button->setChecked(k == 0);
        radios->addButton(button);
    }
    connect(radios, &ui::RadioGroup::selected, this, &VideoCurveTool::switchRadio);
}

void VideoCurveTool::setup()
{
    makePanel();
    makeRadioButtons();
    const ColorParam copy = workingRecord();
    // Without an editor no curve view exists, and switchRadio then only stores the curve number.
    if (ToolEditor *host = editor()) {
        const core::Rect prc = host->prc();
        cv = new CurveView(host->rootView(), core::toQRect(prc));
        cv->gridColor = Qt::transparent;
        cv->setPointColor(ui::palette::skyBlue());
        cv->lineColor = Qt::white;
        cv->setDelegate(this);
    }
    // The record must exist before switchRadio, which loads points only when both param and cv are
    // set.
    makeParam(copy);
    switchRadio(1);
    slideIn();
}

void VideoCurveTool::switchRadio(int type)
{
    if (param && cv && type >= 1 && type <= 4) {
        const ColorParam &record = param->param;
        // Indexed by type - 1, so the order must follow the button tags: all, red, green, blue.
        const float *curves[] = {record.ball, record.bred, record.bgreen, record.bblue};
        const float *curve = curves[type - 1];
        cv->doPoint0(QPointF(curve[0], curve[1]));
        cv->doPoint1(QPointF(curve[2], curve[3]));
        cv->doPoint2(QPointF(curve[4], curve[5]));
        cv->update();
    }
    curtool = type;
}

void VideoCurveTool::toneCurveDidChange(CurveView *view)
{
    if (!param || !view)
        return;
    // Flattened in the record's own x, y, x, y, x, y order, so adjustCurve_tool can store it as
    // one curve.
    const float points[6]
        = {float(view->point0().x()), float(view->point0().y()), float(view->point1().x()),
            float(view->point1().y()), float(view->point2().x()), float(view->point2().y())};
    param->adjustCurve_tool(points, curtool);
}

void VideoCurveTool::cleanup()
{
    // The closure holds a guarded pointer, so if the view is deleted before the slide-out finishes
    // it does nothing; clearing cv also makes the destructor's delete a no-op.
    QPointer<CurveView> curve(cv);
    cv = nullptr; // from now on the slide-out removes it
    slideOut([curve] {
        if (!curve)
            return;
        curve->cleanControl();
        curve->setParent(nullptr);
        curve->deleteLater();
    });
}

#include "moc_VideoCurveTool.cpp"
