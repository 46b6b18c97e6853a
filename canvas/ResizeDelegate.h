#pragma once

// Hears how the output-size dialog closed: true for OK, false for Cancel. The dialog does not
// close itself; the delegate dismisses it.
class ResizeDelegate {
public:
    virtual ~ResizeDelegate() = default;
    virtual void didFinish(bool ok) = 0;
};
