#pragma once

#include "engine/ColorParam.h"
#include "platform/core/Geometry.h"
#include "platform/ui/ViewController.h"

#include <QImage>

class EditCmdHistory;
class QWidget;

namespace gpu {
class ImageView;
}
namespace ui {
class ImageView;
class NavigationBar;
} // namespace ui

// What a tool may read of the main screen that hosts it. Tools hold their editor weakly
// (QPointer) and change nothing of it: the only operation they call is repreview. Main thread
// only.
class ToolEditor : public ui::ViewController {
public:
    using ui::ViewController::ViewController;

    // The screen's root view, into which tools add their panels and overlays.
    virtual QWidget *rootView() = 0;
    // The still preview: the current frame before colour filtering, geometry edits applied.
    virtual QImage preview() const = 0;
    // Where a colour tool's still filter chain shows the preview, laid over `prc`.
    virtual gpu::ImageView *previewGPU() const = 0;
    // The preview rectangle while a tool is open, and the size of `preview` when it opened.
    virtual core::Rect prc() const = 0;
    virtual core::Size isc() const = 0;
    // The screen's current colour record, by value.
    virtual ColorParam cp() const = 0;
    virtual EditCmdHistory *cmd() const = 0;
    virtual ui::NavigationBar *bar() const = 0;
    // The image view of the still preview that overlay tools borrow while they are open.
    virtual ui::ImageView *previewImg() const = 0;
    // Puts `previewImg` back into the root view, directly below the scrubber.
    virtual void repreview() = 0;
};
