#pragma once

#include "editor/VideoToolBase.h"
#include "engine/ColorVideoParam.h"
#include "platform/ui/SegmentedControl.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

// What the colour tools share: a grey panel that slides up from the bottom of the editor's
// view, a segmented control that slides between pages of controls, and a ColorVideoParam that
// previews a private copy of the editor's colour record on the GPU still preview. Apply hands
// the whole copy over as a colour command. Main thread only.
class ColorToolFrame : public VideoToolBase {
    Q_OBJECT
public:
    using VideoToolBase::VideoToolBase;
    ~ColorToolFrame() override;

    float barheight() const override;
    // Builds the panel, the pages and the preview, then slides the panel in.
    void setup() override;
    // A colour command carrying the whole working record (all zero before setup).
    std::shared_ptr<EditCmd> nowCmd() override;
    // Slides the panel out and removes it.
    void cleanup() override;
    // Previews the working record on a new still.
    void updateImage(const QImage &image) override;

    // Where the still picture lies inside the editor's preview rectangle.
    core::Rect getrc() const;
    // The segmented control's report: slides the chosen page in.
    void selectedSegment();

    QPointer<QWidget> panel1;
    QList<QPointer<QWidget>> dp;
    std::unique_ptr<ColorVideoParam> param;
    QPointer<ui::SegmentedControl> seg;
    int segind = 0;

protected:
    // The steps of setup that a tool adds to or replaces.
    // The titles of the pages, one segment each.
    virtual QStringList pageTitles() const { return {}; }
    // The tool's own changes to the copied record.
    virtual void applyDefaults(ColorParam &copy) const { Q_UNUSED(copy); }
    // Page `index` in `frame`, a child of `panel1`, filled from the copy and tagged; null for
    // a tool without pages.
    virtual QWidget *makePage(int index, const QRect &frame, const ColorParam &copy);
    virtual int pageHeight() const { return 60; }
    // Anything the tool lays over the editor before the panel is made.
    virtual void willMakePanel() { }

    // The editor's screen size (the panel's size when there is no editor).
    QSize screenSize() const;
    // The panel, still hidden: the tool fills it, and slideIn shows it whole.
    void makePanel();
    void makeSegments(const QStringList &titles);
    // A copy of the editor's record, all zero without an editor, with the tool's defaults.
    ColorParam workingRecord() const;
    // Hides every page after the first one to the left and lists it.
    void addPage(QWidget *page);
    void makeParam(const ColorParam &copy);
    // Shows the panel and slides it up.
    void slideIn();
    // Slides the panel out; `removed` runs once it is gone, even when the tool is gone too.
    void slideOut(std::function<void()> removed = {});
};
