#pragma once

class NCropRectView;

// An observer of a crop rectangle's corner drags. Each method does nothing unless the observer
// overrides it.
class NCropRectViewDelegate {
public:
    virtual ~NCropRectViewDelegate() = default;
    virtual void cropRectViewDidBeginEditing(NCropRectView *view) { (void)view; }
    virtual void cropRectViewEditingChanged(NCropRectView *view) { (void)view; }
    virtual void cropRectViewDidEndEditing(NCropRectView *view) { (void)view; }
};
