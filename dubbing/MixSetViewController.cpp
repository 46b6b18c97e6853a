/*
 * Builds the mix pop-over's content: two labelled sliders, voice and music, on a 240 by 80 sheet,
 * each change sent to the delegate as ss1change or ss2change. loadView creates and connects the
 * sliders. viewDidLoad then gives them their range and the start values s1volumn and s2volumn, so
 * those fields must be set before the view loads.
 */
#include "dubbing/MixSetViewController.h"

#include "dubbing/VolChange.h"
#include "platform/ui/FloatSlider.h"

#include <QLabel>

namespace {

constexpr int kWidth = 240;
constexpr int kRowHeight = 40;
constexpr int kLabelWidth = 56;

// One row of the sheet: a label and its slider.
ui::FloatSlider *addRow(QWidget *sheet, int row, const QString &label)
{
    auto *text = new QLabel(label, sheet);
    text->setGeometry(4, row * kRowHeight, kLabelWidth, kRowHeight);
    auto *slider = new ui::FloatSlider(sheet);
    // The slider fills the rest of its row: x at 56 + 4 = 60, width 240 − 56 − 8 = 176.
    slider->setGeometry(kLabelWidth + 4, row * kRowHeight, kWidth - kLabelWidth - 8, kRowHeight);
    return slider;
}

} // namespace

MixSetViewController::MixSetViewController(QObject *parent)
    : ui::ViewController(parent)
{
}

void MixSetViewController::loadView()
{
    auto *sheet = new QWidget;
    sheet->resize(kWidth, 2 * kRowHeight);
    slider1 = addRow(sheet, 0, tr("Voice"));
    slider2 = addRow(sheet, 1, tr("Music"));
    connect(slider1, &ui::FloatSlider::valueChanged, this, &MixSetViewController::onslider1);
    connect(slider2, &ui::FloatSlider::valueChanged, this, &MixSetViewController::onslider2);
    setView(sheet);
}

void MixSetViewController::viewDidLoad()
{
    // Both sliders get the range and 1.0 first; the stored start values are applied after.
    for (ui::FloatSlider *slider : {slider1, slider2}) {
        slider->setRange(0.1f, 5.0f);
        slider->setValue(1.0f);
    }
    slider1->setValue(s1volumn);
    slider2->setValue(s2volumn);
}

void MixSetViewController::onslider1()
{
    // With no delegate set, the change is dropped.
    if (delegate)
        delegate->ss1change(slider1->value());
}

void MixSetViewController::onslider2()
{
    if (delegate)
        delegate->ss2change(slider2->value());
}

#include "moc_MixSetViewController.cpp"
