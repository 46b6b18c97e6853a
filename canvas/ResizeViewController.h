#pragma once

#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPointer>

class ResizeDelegate;

namespace ui {
class Button;
class FloatSlider;
class Switch;
} // namespace ui

// The output-size dialog: the width and the height a cropped photo is scaled to, as numbers,
// two sliders and four step buttons, held at one aspect ratio within 128 to 2048 pixels, and a
// switch that turns the forced size on or off. The caller sets the fields before the view
// loads, presents the dialog, hears OK or Cancel through `delegate` and reads the fields back.
// The size controls are enabled while the size is forced. Main thread only.
class ResizeViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit ResizeViewController(QObject *parent = nullptr);
    ~ResizeViewController() override;

    // The actions of the dialog's controls.
    void switched();
    void v1change();
    void v2change();
    void btnsub1();
    void btnadd1();
    void btnsub2();
    void btnadd2();
    void onok();
    void oncancel();
    // Enables the sliders and the step buttons exactly while the size is forced.
    void force();
    // After every change of the width, or of the height: the other side follows the ratio,
    // both stay within the limits, and the numbers and sliders show them.
    void widthChanged();
    void heightChanged();

    int width = 0;
    int height = 0;
    int forcewh = 0;
    int keepaspect = 0; // non-zero: `aspect` is the caller's; else taken from the sizes
    float aspect = 1; // width / height
    QPointer<QLabel> lable1;
    QPointer<QLabel> lable2;
    QPointer<ui::FloatSlider> slider1;
    QPointer<ui::FloatSlider> slider2;
    QPointer<ui::Switch> switch1;
    QPointer<ui::Button> btn1; // width minus
    QPointer<ui::Button> btn2; // width plus
    QPointer<ui::Button> btn3; // height minus
    QPointer<ui::Button> btn4; // height plus
    QPointer<ui::Button> okButton;
    QPointer<ui::Button> cancelButton;
    ResizeDelegate *delegate = nullptr;

protected:
    void viewDidLoad() override;

private:
    // The dialog's controls, laid out as its layout file would give them.
    void buildControls();
    void showSizes();
};
