/*
 * Holds the steps that every colour tool shares. setup runs them in a fixed order: the tool's
 * overlay, the hidden panel, the segments, one copy of the record, a page per title placed 45
 * points down, the GPU preview built from that copy, and finally the slide-in. Subclasses supply
 * the titles, the defaults and the pages through the virtual hooks. Pages after the first wait to
 * the left, off screen, and selectedSegment slides them in. nowCmd and updateImage both work on
 * param, so they only carry data once setup has run.
 */
#include "tools/ColorToolFrame.h"

#include "platform/core/Geometry.h"
#include "platform/ui/SegmentedControl.h"
#include "shared/ToolPanel.h"
#include "shared/ViewTranslation.h"

ColorToolFrame::~ColorToolFrame()
{
    // Without an editor the panel was never placed in a view, so nothing else owns it.
    if (panel1 && !panel1->parent())
        delete panel1;
}

float ColorToolFrame::barheight() const
{
    return 110;
}

QSize ColorToolFrame::screenSize() const
{
    if (ToolEditor *host = editor(); host && host->rootView())
        return host->rootView()->size();
    return panel1 ? panel1->size() : QSize();
}

void ColorToolFrame::setup()
{
    willMakePanel();
    makePanel();
    const QStringList titles = pageTitles();
    makeSegments(titles);
    // Taking the copy once means every page and the preview start from the same record.
    const ColorParam copy = workingRecord();
    const int w = screenSize().width();
    for (int i = 0; i < titles.size(); ++i) {
        if (QWidget *page = makePage(i, QRect(0, 45, w, pageHeight()), copy))
            addPage(page);
    }
    makeParam(copy);
    slideIn();
}

QWidget *ColorToolFrame::makePage(int index, const QRect &frame, const ColorParam &copy)
{
    Q_UNUSED(index);
    Q_UNUSED(frame);
    Q_UNUSED(copy);
    return nullptr;
}

void ColorToolFrame::makePanel()
{
    ToolEditor *host = editor();
    panel1 = makeToolPanel(host ? host->rootView() : nullptr, screenSize(), int(barheight()));
}

void ColorToolFrame::makeSegments(const QStringList &titles)
{
    seg = makePageSelector(panel1, titles);
    connect(seg, &ui::SegmentedControl::valueChanged, this, &ColorToolFrame::selectedSegment);
}

ColorParam ColorToolFrame::workingRecord() const
{
    ColorParam copy = editor() ? editor()->cp() : ColorParam{};
    applyDefaults(copy);
    return copy;
}

void ColorToolFrame::addPage(QWidget *page)
{
    // The first page stays in place; each later page is moved one screen width to the left, out of
    // view, until its segment is chosen.
    if (!dp.isEmpty())
        setViewTranslation(page, QPointF(-screenSize().width(), 0));
    dp.append(page);
}

void ColorToolFrame::makeParam(const ColorParam &copy)
{
    param = std::make_unique<ColorVideoParam>();
    if (ToolEditor *host = editor()) {
        param->input = host->preview();
        param->outview = host->previewGPU();
    }
    param->param = copy;
    // create runs after the input and output views are set, so the preview is built from the
    // current still.
    param->create();
}

void ColorToolFrame::slideIn()
{
    QPointer<ColorToolFrame> self(this);
    // The slide can finish after the tool is destroyed; the guarded pointer skips the update in
    // that case, or when there is no param.
    slideToolPanelIn(panel1, [self] {
        if (self && self->param)
            self->param->update();
    });
}

void ColorToolFrame::slideOut(std::function<void()> removed)
{
    slideToolPanelOut(panel1, barheight(), std::move(removed));
}

void ColorToolFrame::cleanup()
{
    slideOut();
}

std::shared_ptr<EditCmd> ColorToolFrame::nowCmd()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kColor;
    if (param)
        cmd->cp = param->param;
    return cmd;
}

void ColorToolFrame::updateImage(const QImage &image)
{
    if (!param)
        return;
    param->input = image;
    param->create();
}

core::Rect ColorToolFrame::getrc() const
{
    ToolEditor *host = editor();
    return host ? core::aspectFitRect(host->prc(), host->isc()) : core::aspectFitRect({}, {});
}

void ColorToolFrame::selectedSegment()
{
    const int a = seg ? seg->selectedSegmentIndex() : -1;
    const int b = segind;
    // Only a move to another existing page slides anything.
    if (a == b || a < 0 || a >= dp.size() || b < 0 || b >= dp.size())
        return;
    segind = a;
    QWidget *incoming = dp[a];
    QWidget *outgoing = dp[b];
    if (incoming && outgoing)
        slidePages(incoming, outgoing, a > b, screenSize().width());
}

#include "moc_ColorToolFrame.cpp"
