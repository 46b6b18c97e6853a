/*
 * Builds and tears down the views the crop and rotate tools share, each held through a guarded
 * pointer, so a view deleted elsewhere reads as null. A tool's setup goes makePanel, makeRatioBar,
 * slideIn, then makeCropRect once the panel is in place. slideOut animates the views away and
 * queues their deletion, and the destructor deletes only those still without a parent. Ratio bar
 * taps come back through barButtonClicked_ptr_index, which hands the tag and the current picture
 * rectangle to the subclass.
 */
#include "geometry/GeometryTool.h"

#include "editor/QKTabBar.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/ImageView.h"
#include "shared/ToolPanel.h"
#include "shared/ViewTranslation.h"

namespace {

constexpr double kSlideSeconds = 0.3;

} // namespace

GeometryTool::~GeometryTool()
{
    // Views never placed in an editor's view have no other owner.
    for (QWidget *view : {static_cast<QWidget *>(panel1.data()),
             static_cast<QWidget *>(tabbar.data()), static_cast<QWidget *>(pc.data())}) {
        // A view that has a parent is left for that parent to delete.
        if (view && !view->parent())
            delete view;
    }
}

QSize GeometryTool::screenSize() const
{
    ToolEditor *host = editor();
    // With no editor or no root view this is an empty QSize, so widths laid out from it come out
    // zero.
    return host && host->rootView() ? host->rootView()->size() : QSize();
}

core::Rect GeometryTool::fittedInPreview(core::Size size) const
{
    ToolEditor *host = editor();
    // Without an editor the picture is fitted into an empty rectangle.
    return core::aspectFitRect(host ? host->prc() : core::Rect(), size);
}

void GeometryTool::makePanel()
{
    ToolEditor *host = editor();
    // The panel is made even without an editor, with no parent, and it is shown only when there is
    // a host.
    panel1 = makeToolPanel(host ? host->rootView() : nullptr, screenSize(), int(barheight()));
    if (host)
        panel1->show();
}

QKTabBar *GeometryTool::makeRatioBar(
    const QRect &frame, QWidget *parent, const QKItemInfo *items, int count)
{
    auto *bar = new QKTabBar(frame, parent);
    bar->setMargin_imagesize_type(core::Rect(10, 5, 10, 9), core::Size{25, 25}, 8);
    bar->setTextColor(Qt::white);
    bar->setItems2_itemNum(items, count);
    bar->selectItem(0);
    bar->delegate2 = this;
    // A bar without a parent stays hidden.
    if (parent)
        bar->show();
    return bar;
}

int GeometryTool::barButtonClicked_ptr_index(QKTabBar *, int64_t ptr, int)
{
    // The picture rectangle is read fresh from getrc(), so the ratio is worked out for the
    // rectangle as it is now, for instance after a quarter turn has changed it.
    core::consolePrint(core::ConsoleStream::Output, QStringLiteral("ptr=%1\n").arg(ptr));
    const core::Rect picture = getrc();
    ratioChosen(ptr, picture, ratioForTag(ptr, picture.size));
    return 0;
}

void GeometryTool::showStill()
{
    ToolEditor *host = editor();
    ui::ImageView *still = host ? host->previewImg() : nullptr;
    if (!still)
        return;
    // The identity transform clears any turn or zoom left on the still, so the tool starts from
    // the picture as it is.
    still->setTransform(QTransform());
    still->show();
    still->raise();
}

void GeometryTool::slideIn(std::function<void()> done)
{
    // If the tool is destroyed before the slide ends, the guard makes `done` skip.
    QPointer<GeometryTool> self(this);
    slideToolPanelIn(panel1, [self, done = std::move(done)] {
        if (self)
            done();
    });
}

void GeometryTool::makeCropRect(
    const core::Rect &frame, const core::Rect &whole, bool displayOnly, QWidget *below)
{
    ToolEditor *host = editor();
    if (!host)
        return;
    // haslimit and limitrc confine moves and corner drags to `frame`. setWholerc needs the parent
    // set here, because the dimming strips become its siblings.
    pc = new NCropRectView(frame, host->rootView(), displayOnly);
    if (below)
        pc->stackUnder(below);
    pc->haslimit = 1;
    pc->limitrc = frame;
    pc->setWholerc(whole);
}

ui::AnimationChange GeometryTool::cropRectChange(const core::Rect &to) const
{
    // Through the guard, the start frame is empty when the rectangle is already gone.
    QPointer<NCropRectView> rect(pc);
    const QRectF from = rect ? core::toQRectF(rect->frame()) : QRectF();
    return {rect.data(), from, core::toQRectF(to), [rect](const QVariant &value) {
                const QRectF f = value.toRectF();
                rect->setFrame(core::Rect(f.x(), f.y(), f.width(), f.height()));
                rect->reback();
            }};
}

void GeometryTool::slideOut(std::vector<ui::AnimationChange> more)
{
    // The panel moves down by its own height, out of sight.
    if (panel1)
        more.push_back(translationChange(panel1, QPointF(0, barheight())));
    if (pc)
        more.push_back(ui::AnimationChange::alpha(pc, 0));
    QPointer<QWidget> panel(panel1);
    QPointer<QWidget> bar(tabbar);
    QPointer<NCropRectView> rect(pc);
    // The views are captured through guards, since they may be gone when the animation ends. Each
    // surviving view is hidden, orphaned and deleted on a later event-loop pass, and the finished
    // flag is ignored.
    ui::Animation::animate(kSlideSeconds, std::move(more), [panel, bar, rect](bool) {
        for (QWidget *view : {panel.data(), bar.data(), static_cast<QWidget *>(rect.data())}) {
            if (!view)
                continue;
            view->hide();
            view->setParent(nullptr);
            view->deleteLater();
        }
    });
    // This runs at once, not after the animation: the still's transform is reset and the editor
    // redraws its preview.
    if (ToolEditor *host = editor(); host && host->previewImg()) {
        host->previewImg()->setTransform(QTransform());
        host->repreview();
    }
}

#include "moc_GeometryTool.cpp"
