#pragma once

// How a recolour page reports a change: the range slider's value, the tag of the slider that
// moved (0 range, 1 hue, 2 saturation, 3 brightness) and the page's tag.
class ReSliderDelegate {
public:
    virtual void changeReSlide_ss_tag(float value, int ss, int tag) = 0;

protected:
    ~ReSliderDelegate() = default;
};
