/*
 * Runs the rotate tool. Quarter turns and mirrors (rst, hst, vst) and a straightening angle from
 * the slider are kept as state and become a transform on the editor's still preview. A
 * display-only crop rectangle shows the region that will be kept. rotatesize is the picture's size
 * after the quarter turns, and getrc fits it into the preview. Every turn or mirror goes through
 * updater, which resets the angle and ratio and animates the preview and the rectangle together.
 * nowCmd records the turn state, the angle and the kept size in picture pixels.
 */
#include "geometry/VideoRotateTool.h"

#include "editor/QKTabBar.h"
#include "geometry/RotateGeometry.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Palette.h"
#include "shared/RatioChoice.h"
#include "shared/ToolControls.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kAnimationSeconds = 0.3;
// The length of an animation that names none.
constexpr double kDefaultSeconds = 0.2;
constexpr int kRatioBarHeight = 55;
// The flat palette's dark black, behind a disabled button.
const QColor kDisabledBackground = QColor::fromHsvF(0, 0, 0.15);

// The affine components go in the order QTransform's six-value constructor takes them: m11, m12,
// m21, m22, dx, dy.
QTransform toQTransform(const core::AffineTransform &t)
{
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

QString angleText(float degrees)
{
    // The angle shows with one decimal and a degree sign, for example 12.3° for 12.34.
    return QString::asprintf("%.1f\u00b0", double(degrees));
}

ui::Button *makePillButton(QWidget *panel, const QRect &frame, const QString &title)
{
    auto *button = new ui::Button(panel);
    button->setGeometry(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(Qt::gray, ui::Button::State::Disabled);
    QFont font = button->font();
    font.setPixelSize(10);
    button->setTitleFont(font);
    // A radius of 15 on these 30-high buttons gives round ends.
    button->setCornerRadius(15);
    button->setBorder(0.5, ui::palette::grey(0.5));
    button->setBackgroundColor(Qt::black);
    return button;
}

} // namespace

QString VideoRotateTool::toolname() const
{
    return core::localizedString(QStringLiteral("Rotate"));
}

float VideoRotateTool::barheight() const
{
    return 120;
}

core::Rect VideoRotateTool::getrc() const
{
    return fittedInPreview(rotatesize);
}

core::Rect VideoRotateTool::getcroprc() const
{
    if (!pc)
        return {};
    const core::Rect r = getrc();
    const core::Size kept = pc->frame().size;
    // Preview points become pixels by rotatesize over the fitted size, then are divided by iscale,
    // since the zoom makes the region cover fewer picture pixels. For example, a 200-point side
    // with 1080 pixels over a 360-point fit and a zoom of 1.2 gives 500.
    return core::Rect(0, 0, float(kept.width * rotatesize.width / r.width() / iscale),
        float(kept.height * rotatesize.height / r.height() / iscale));
}

void VideoRotateTool::setup()
{
    // The angle and zoom start neutral each time the tool opens.
    ialpha = 0;
    iscale = 1;
    ToolEditor *host = editor();
    const QSize screen = screenSize();
    const int w = screen.width();
    const int h = screen.height();
    showStill();
    // The ratio bar starts just below the screen's bottom edge, hidden until showbar slides it up.
    // It skips the first item of the shared list.
    tabbar = makeRatioBar(QRect(0, h, w, kRatioBarHeight), host ? host->rootView() : nullptr,
        kRatioItems + 1, kRatioItemCount - 1);
    // This is a faint white tint behind the bar.
    ui::setBackgroundColor(tabbar, QColor::fromRgbF(1, 1, 1, 0.0588));
    makePanel();
    makeButtons(w);
    slider = new ui::FloatSlider(panel1);
    // The slider runs from -1 to 1 and starts at 0; straighten scales it to degrees.
    styleToolSlider(slider, QRect(10, 30, w - 20, 30), -1, 1, 0);
    slider->setThumbImage(ui::imageNamed(QStringLiteral("ss2.png")));
    connect(slider, &ui::Control::touchDown, this, &VideoRotateTool::sliderDown);
    connect(slider, &ui::Control::touchUpInside, this, &VideoRotateTool::sliderUp);
    connect(slider, &ui::Control::touchUpOutside, this, &VideoRotateTool::sliderUp);
    connect(slider, &ui::FloatSlider::valueChanged, this, &VideoRotateTool::sliderValue);
    // The angle ends where the slider begins: a label over the slider's top would take the
    // touches meant for it.
    label = makeToolLabel(panel1, QRect(w / 2 - 50, 5, 100, 25), 9, Qt::AlignCenter, angleText(0));
    // Only direct children of the panel are shown: the buttons, the slider and the label made
    // above.
    for (QWidget *control : panel1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->show();
    // The editor's bar is raised over the views just added to the root view.
    if (host && host->bar())
        host->bar()->raise();

    // All three values come from the unturned picture. orgrc stays fixed as the reference that
    // quarterTurnScale compares against.
    orgsize = host ? host->isc() : core::Size();
    rotatesize = orgsize;
    orgrc = getrc();
    slideIn([this, w, h] {
        // The rectangle is display-only and stacked just below the ratio bar, so the bar covers it
        // when slid up.
        makeCropRect(getrc(), core::Rect(0, 88, w, h - 88 - barheight()), true, tabbar);
    });
}

void VideoRotateTool::makeButtons(int width)
{
    button1 = makePillButton(
        panel1, QRect(10, 75, 60, 30), core::localizedString(QStringLiteral("Reset")));
    connect(button1, &ui::Button::clicked, this, &VideoRotateTool::reset);
    setResetEnabled(false);
    button2 = makePillButton(
        panel1, QRect(80, 75, 80, 30), core::localizedString(QStringLiteral("Ratio: original")));
    connect(button2, &ui::Button::clicked, this, &VideoRotateTool::showbar);

    // Four 30-wide icons share the width left after the pill buttons' 160 points and their own
    // 120, with five equal gaps. A width of 375 gives a gap of 19.
    const int gap = (width - 160 - 120) / 5;
    const std::pair<const char *, void (VideoRotateTool::*)()> icons[] = {
        {"rotatel.png", &VideoRotateTool::rotatel},
        {"rotater.png", &VideoRotateTool::rotater},
        {"fliph.png", &VideoRotateTool::hmirror},
        {"flipv.png", &VideoRotateTool::vmirror},
    };
    for (int i = 0; i < 4; ++i) {
        auto *button = new ui::Button(panel1);
        // The object name is the image name without ".png", for example "rotatel".
        button->setObjectName(QString::fromLatin1(icons[i].first).chopped(4));
        // Each icon has a gap before it, and the last one has a gap after it as well.
        button->setGeometry(160 + (i + 1) * gap + i * 30, 75, 30, 30);
        button->setImage(ui::imageNamed(QString::fromLatin1(icons[i].first)));
        button->setShowsTouchWhenHighlighted(true);
        connect(button, &ui::Button::clicked, this, icons[i].second);
    }
}

void VideoRotateTool::setResetEnabled(bool enabled)
{
    if (!button1)
        return;
    button1->setEnabled(enabled);
    // The fill follows the enabled state: black when enabled, the flat dark grey when not.
    button1->setBackgroundColor(enabled ? QColor(Qt::black) : kDisabledBackground);
}

void VideoRotateTool::rotatel()
{
    // Adding 1 counts one counter-clockwise quarter turn, and rotater adds 3 for one clockwise
    // step. Both keep rst in 0..3.
    rst = (rst + 1) % 4;
    // A mirror moves to the other axis with the turn.
    std::swap(hst, vst);
    updater();
}

void VideoRotateTool::rotater()
{
    rst = (rst + 3) % 4;
    std::swap(hst, vst);
    updater();
}

void VideoRotateTool::hmirror()
{
    hst = 1 - hst;
    // Both mirrors together are a half turn.
    if (hst && vst) {
        hst = vst = 0;
        // For example, rst 1 with both mirrors becomes rst 3 with none, so these methods never
        // leave both mirrors set.
        rst = (rst + 2) % 4;
    }
    updater();
}

void VideoRotateTool::vmirror()
{
    vst = 1 - vst;
    if (hst && vst) {
        hst = vst = 0;
        rst = (rst + 2) % 4;
    }
    updater();
}

void VideoRotateTool::reset()
{
    rst = hst = vst = 0;
    updater();
    // updater sets canreset and enables the button, so both are cleared after it runs.
    canreset = 0;
    setResetEnabled(false);
}

double VideoRotateTool::quarterTurnScale() const
{
    // After an odd number of turns, the picture scales by the new fitted height over the original
    // fitted width, so the turned still lines up with getrc(). A 320-point original width and a
    // 180-point new height give 0.5625.
    return rst % 2 ? double(float(getrc().height() / orgrc.width())) : 1.0;
}

void VideoRotateTool::updater()
{
    // Every turn or mirror counts as a change, so Reset is enabled even when the turns cancel out.
    canreset = 1;
    setResetEnabled(true);
    // A turn throws away the straightening and the chosen ratio: the ratio bar, slider, zoom and
    // label go back to their starts.
    if (tabbar)
        tabbar->selectItem(0);
    if (slider)
        slider->setValue(0);
    ialpha = 0;
    iscale = 1;
    if (label)
        label->setText(angleText(0));
    if (button2)
        button2->setTitle(core::localizedString(QStringLiteral("Ratio: original")));

    // Odd turns swap the picture's sides, so getrc() fits the turned size.
    rotatesize = rst % 2 ? core::Size{orgsize.height, orgsize.width} : orgsize;
    const core::Rect r = getrc();
    const QTransform t = toQTransform(quarterTurnTransform(rst, hst, vst, quarterTurnScale()));
    std::vector<ui::AnimationChange> changes{previewChange(t)};
    if (pc) {
        // The limit and the rectangle both become the turned picture's full fitted rectangle.
        pc->limitrc = r;
        changes.push_back(cropRectChange(r));
    }
    ui::Animation::animate(kAnimationSeconds, std::move(changes));
}

QTransform VideoRotateTool::straighten(core::Size region)
{
    canreset = 1;
    setResetEnabled(true);
    // The slider's -1..1 maps to -45..45 degrees.
    const float degrees = (slider ? slider->value() : 0) * 45;
    if (label)
        label->setText(angleText(degrees));
    const float theta = float(degrees * std::numbers::pi / 180);
    // The zoom is worked out for the kept region against the picture's current fitted size.
    const StraighteningZoom zoom = straighteningZoom(theta, region, getrc().size);
    core::consoleLog(zoom.line);
    iscale = zoom.scale;
    // The angle is stored negated, matching the -theta rotation put on the preview, and nowCmd
    // records it.
    ialpha = -theta;
    const core::AffineTransform straightened
        = core::concat(core::AffineTransform::makeRotation(-theta),
            core::AffineTransform::makeScale(zoom.scale, zoom.scale));
    // The turn state is applied again each time, so the result is the whole transform, not a step
    // added to the current one.
    return toQTransform(quarterTurnTransform(rst, hst, vst, quarterTurnScale(), straightened));
}

void VideoRotateTool::sliderValue()
{
    // Until the kept region is shown there is nothing to straighten against.
    if (!pc)
        return;
    // The rectangle is display-only, so its size changes only through ratio choices and quarter
    // turns.
    const QTransform t = straighten(pc->frame().size);
    if (ToolEditor *host = editor(); host && host->previewImg())
        host->previewImg()->setTransform(t);
}

void VideoRotateTool::sliderDown()
{
    // The finer grid shows only while the slider is held.
    if (pc)
        pc->setShowsGridMinor(true);
}

void VideoRotateTool::sliderUp()
{
    if (pc)
        pc->setShowsGridMinor(false);
}

void VideoRotateTool::showbar()
{
    const int h = screenSize().height();
    // With isbar set the bar is up and goes back to the bottom edge. Otherwise it rises to sit
    // above the panel: a 667-high screen gives 667 - 55 - 120 = 492.
    const int top = isbar ? h : h - kRatioBarHeight - int(barheight());
    isbar = isbar ? 0 : 1;
    ui::Animation::animate(kDefaultSeconds, {ratioBarChange(top)});
}

void VideoRotateTool::ratioChosen(int64_t ptr, const core::Rect &picture, RatioPair ratio)
{
    // Tag 1 sets the original title, other tags up to 10 show their ratio, and higher tags leave
    // the title as it was.
    if (button2 && ptr == 1)
        button2->setTitle(core::localizedString(QStringLiteral("Ratio: original")));
    else if (button2 && ptr <= 10)
        button2->setTitle(QString::asprintf(
            core::localizedString(QStringLiteral("Ratio: %d:%d")).toUtf8().constData(),
            int(ratio.w), int(ratio.h)));
    // The bar always slides back down after a choice.
    std::vector<ui::AnimationChange> changes{ratioBarChange(screenSize().height())};
    if (pc) {
        // The kept rectangle becomes the largest region of the ratio centred in the picture, and
        // the straightening zoom is recomputed for that size.
        const core::Rect kept = centredIn(picture, largestOfRatio(picture, ratio));
        changes.push_back(cropRectChange(kept));
        changes.push_back(previewChange(straighten(kept.size)));
    }
    ui::Animation::animate(kAnimationSeconds, std::move(changes));
    // The flag is cleared because the bar was sent down above.
    isbar = 0;
}

ui::AnimationChange VideoRotateTool::previewChange(const QTransform &to) const
{
    ToolEditor *host = editor();
    ui::ImageView *still = host ? host->previewImg() : nullptr;
    // The animation starts from the still's current transform.
    return ui::AnimationChange::transform(still, still ? still->transform() : QTransform(), to,
        [still](const QTransform &t) { still->setTransform(t); });
}

ui::AnimationChange VideoRotateTool::ratioBarChange(int top) const
{
    if (!tabbar)
        return {};
    const QRect frame = tabbar->geometry();
    // Only the top moves; x, width and height stay as they are.
    return ui::AnimationChange::frame(tabbar, QRect(frame.x(), top, frame.width(), frame.height()));
}

std::shared_ptr<EditCmd> VideoRotateTool::nowCmd()
{
    // getcroprc gives only a size at the origin: the kept rectangle's size in picture pixels, with
    // both the preview fit and the straightening zoom taken out.
    const core::Rect kept = getcroprc();
    // A region this small cannot be encoded; the edit is left out rather than recorded.
    if (kept.width() < 2 || kept.height() < 2) {
        core::consoleLog(QStringLiteral("rotate region too small, not applied"));
        return nullptr;
    }
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kTransform;
    // orgsize, the unturned picture's size, is what rst, hst and vst act on.
    cmd->beforeds = orgsize;
    cmd->angle = ialpha;
    cmd->rst = rst;
    cmd->hst = hst;
    cmd->vst = vst;
    cmd->croprc = kept;
    return cmd;
}

void VideoRotateTool::cleanup()
{
    // The ratio bar slides back below the screen together with the panel.
    slideOut({ratioBarChange(screenSize().height())});
}

#include "moc_VideoRotateTool.cpp"
