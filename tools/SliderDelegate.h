#pragma once

// How a labelled slider page reports a move to its owner: the slider's value, unrounded, and
// the page's tag.
class SliderDelegate {
public:
    virtual void changeSlide_tag(float value, int tag) = 0;

protected:
    ~SliderDelegate() = default;
};
