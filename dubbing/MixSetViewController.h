#pragma once

#include "platform/ui/ViewController.h"

class VolChange;
namespace ui {
class FloatSlider;
}

// The two mix volumes, voice and music, as two sliders from 0.1 to 5.0, shown in the mix
// pop-over; every change while a slider moves goes to the delegate. Main thread only.
class MixSetViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit MixSetViewController(QObject *parent = nullptr);

    // Start values of the sliders, set before the view loads.
    float s1volumn = 1.0f;
    float s2volumn = 1.0f;
    // Not owned; the opener outlives this controller's use of it.
    VolChange *delegate = nullptr;

    ui::FloatSlider *slider1 = nullptr;
    ui::FloatSlider *slider2 = nullptr;

    void onslider1();
    void onslider2();

protected:
    void loadView() override;
    void viewDidLoad() override;
};
