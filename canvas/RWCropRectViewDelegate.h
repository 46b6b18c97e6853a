#pragma once

class RWCropRectView;

// Hears a photo crop rectangle's handle drags begin, change and end. Each method does nothing
// unless the listener overrides it.
class RWCropRectViewDelegate {
public:
    virtual ~RWCropRectViewDelegate() = default;
    virtual void cropRectViewDidBeginEditing(RWCropRectView *view) { (void)view; }
    virtual void cropRectViewEditingChanged(RWCropRectView *view) { (void)view; }
    virtual void cropRectViewDidEndEditing(RWCropRectView *view) { (void)view; }
};
