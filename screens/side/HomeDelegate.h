#pragma once

// What a cross-promotion row tells its screen: the user tapped the row's button. Main thread.
class HomeDelegate {
public:
    virtual ~HomeDelegate() = default;
    virtual void viewclick(int r) = 0;
};
