#pragma once

#include "editor/QKBarDelegate.h"
#include "editor/VideoToolBase.h"
#include "geometry/NCropRectView.h"
#include "platform/ui/Animation.h"
#include "shared/RatioChoice.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QKTabBar;
struct QKItemInfo;

// What the crop and rotate tools share: the grey panel that slides up from the bottom of the
// editor's view, a ratio bar, the crop rectangle over the picture, and the still preview shown
// in the editor's preview rectangle while the tool is open. Main thread only.
class GeometryTool : public VideoToolBase, public QKBarDelegate {
    Q_OBJECT
public:
    using VideoToolBase::VideoToolBase;
    ~GeometryTool() override;

    QPointer<QWidget> panel1;
    QPointer<QKTabBar> tabbar;
    QPointer<NCropRectView> pc;

    // A ratio's tag from the ratio bar: written to the console, then handed to ratioChosen.
    int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index) final;

    // The picture's rectangle in the preview, as the tool shows it.
    virtual core::Rect getrc() const = 0;

protected:
    // What the tool does with the ratio of tag `ptr`, worked out for `picture`, its getrc().
    virtual void ratioChosen(int64_t ptr, const core::Rect &picture, RatioPair ratio) = 0;
    // The editor's screen size (empty without an editor).
    QSize screenSize() const;
    // Where a picture of `size` shows, fitted and centred in the editor's preview rectangle.
    core::Rect fittedInPreview(core::Size size) const;
    // The panel, `barheight` high along the bottom, moved down out of sight.
    void makePanel();
    // A ratio bar in `parent` with `count` of `items`, the first one selected, reporting here.
    QKTabBar *makeRatioBar(const QRect &frame, QWidget *parent, const QKItemInfo *items, int count);
    // Shows the editor's still preview over its GPU preview, where the tool works on it.
    void showStill();
    // Slides the panel up; `done` runs when it is in place.
    void slideIn(std::function<void()> done);
    // The crop rectangle over `frame`, confined to it, dimming `whole` around it; on top of the
    // editor's view, or just below `below`.
    void makeCropRect(const core::Rect &frame, const core::Rect &whole, bool displayOnly,
        QWidget *below = nullptr);
    // An animation change that moves the crop rectangle to `to`, its dimming strips following.
    ui::AnimationChange cropRectChange(const core::Rect &to) const;
    // Slides the panel down with `more` changes while the crop rectangle fades, then removes
    // them and hands the still preview back to the editor.
    void slideOut(std::vector<ui::AnimationChange> more = {});
};
