#pragma once

class NResizeControl;

// The owner of a drag handle hears its drag begin, change and end. Each method does nothing
// unless the owner overrides it.
class NResizeControlViewDelegate {
public:
    virtual ~NResizeControlViewDelegate() = default;
    virtual void resizeControlViewDidBeginResizing(NResizeControl *control) { (void)control; }
    virtual void resizeControlViewDidResize(NResizeControl *control) { (void)control; }
    virtual void resizeControlViewDidEndResizing(NResizeControl *control) { (void)control; }
};
