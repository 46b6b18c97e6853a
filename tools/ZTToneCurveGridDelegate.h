#pragma once

class CurveView;

// How the tone-curve view reports a changed curve: once a drag ends (every move when the view
// is continuous).
class ZTToneCurveGridDelegate {
public:
    virtual void toneCurveDidChange(CurveView *view) = 0;

protected:
    ~ZTToneCurveGridDelegate() = default;
};
