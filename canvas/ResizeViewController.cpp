/*
 * Builds and runs the output-size dialog: a 280 by 270 white card with rounded corners, holding a
 * width row and a height row (each with −, value, + and a slider), a "Force size" switch, and
 * Cancel and OK. Before the view loads, the caller sets keepaspect, aspect, forcewh, width, height
 * and delegate; viewDidLoad shows these values. Every change to a side goes through OutputSize
 * together with the aspect, which sets both sides, and the labels and sliders are then refreshed.
 * The editing controls are enabled only while forcing is on, and OK and Cancel only report to the
 * delegate.
 */
#include "canvas/ResizeViewController.h"

#include "canvas/OutputSize.h"
#include "canvas/ResizeDelegate.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RoundedClip.h"
#include "platform/ui/Switch.h"

namespace {

constexpr int kCardWidth = 280;
constexpr int kCardHeight = 270;
// Sliders run from 0 to 1 and show each side as a fraction of kLimit.
constexpr float kLimit = OutputSize::kLimit;

QLabel *makeLabel(QWidget *parent, const QRect &frame, const QString &text, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(frame);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

ui::Button *makeButton(QWidget *parent, const QRect &frame, const QString &title)
{
    auto *button = new ui::Button(parent);
    button->setGeometry(frame);
    button->setTitle(title);
    button->setTitleColor(ui::palette::skyBlue());
    button->setTitleColor(Qt::lightGray, ui::Button::State::Disabled);
    button->setShowsTouchWhenHighlighted(true);
    return button;
}

ui::FloatSlider *makeSlider(QWidget *parent, const QRect &frame)
{
    auto *slider = new ui::FloatSlider(parent);
    slider->setGeometry(frame);
    slider->setRange(0, 1);
    slider->setMinimumTrackColor(ui::palette::skyBlue());
    slider->setMaximumTrackColor(Qt::lightGray);
    return slider;
}

} // namespace

ResizeViewController::ResizeViewController(QObject *parent)
    : ui::ViewController(parent)
{
}

// Logs when the dialog is freed, which the crop screen does before it opens a new one.
ResizeViewController::~ResizeViewController()
{
    core::consoleLog(QStringLiteral("free resize view"));
}

void ResizeViewController::buildControls()
{
    QWidget *card = view();
    card->resize(kCardWidth, kCardHeight);
    ui::setBackgroundColor(card, Qt::white);
    // Looks up localized text for a Latin-1 key.
    const auto tr = [](const char *key) { return core::localizedString(QString::fromLatin1(key)); };

    makeLabel(card, QRect(20, 15, 60, 30), tr("Width"), Qt::AlignLeft);
    btn1 = makeButton(card, QRect(90, 15, 40, 30), QStringLiteral("-"));
    lable1 = makeLabel(card, QRect(130, 15, 80, 30), QString(), Qt::AlignCenter);
    btn2 = makeButton(card, QRect(210, 15, 40, 30), QStringLiteral("+"));
    slider1 = makeSlider(card, QRect(20, 50, 240, 30));

    makeLabel(card, QRect(20, 90, 60, 30), tr("Height"), Qt::AlignLeft);
    btn3 = makeButton(card, QRect(90, 90, 40, 30), QStringLiteral("-"));
    lable2 = makeLabel(card, QRect(130, 90, 80, 30), QString(), Qt::AlignCenter);
    btn4 = makeButton(card, QRect(210, 90, 40, 30), QStringLiteral("+"));
    slider2 = makeSlider(card, QRect(20, 125, 240, 30));

    makeLabel(card, QRect(20, 170, 160, 30), tr("Force size"), Qt::AlignLeft);
    switch1 = new ui::Switch(card);
    switch1->setGeometry(200, 170, 51, 31);

    cancelButton = makeButton(card, QRect(20, 220, 110, 36), tr("Cancel"));
    okButton = makeButton(card, QRect(150, 220, 110, 36), tr("OK"));

    connect(switch1, &ui::Switch::valueChanged, this, &ResizeViewController::switched);
    connect(slider1, &ui::FloatSlider::valueChanged, this, &ResizeViewController::v1change);
    connect(slider2, &ui::FloatSlider::valueChanged, this, &ResizeViewController::v2change);
    connect(btn1, &ui::Button::clicked, this, &ResizeViewController::btnsub1);
    connect(btn2, &ui::Button::clicked, this, &ResizeViewController::btnadd1);
    connect(btn3, &ui::Button::clicked, this, &ResizeViewController::btnsub2);
    connect(btn4, &ui::Button::clicked, this, &ResizeViewController::btnadd2);
    connect(okButton, &ui::Button::clicked, this, &ResizeViewController::onok);
    connect(cancelButton, &ui::Button::clicked, this, &ResizeViewController::oncancel);
}

void ResizeViewController::viewDidLoad()
{
    buildControls();
    ui::clipToRoundedBounds(view(), 10);
    // The sizes handed in are shown as they are; the limits apply from the first change on.
    showSizes();
    switch1->setOn(forcewh != 0);
    // Without a kept ratio, the aspect is taken from the sizes handed in: 1200 by 800 gives 1.5.
    if (!keepaspect)
        aspect = float(double(width) / double(height));
    // The controls follow the caller's forced state, so what the switch shows is what OK
    // reports.
    force();
}

void ResizeViewController::showSizes()
{
    if (lable1)
        lable1->setText(QString::number(width));
    if (lable2)
        lable2->setText(QString::number(height));
    if (slider1)
        slider1->setValue(float(width) / kLimit);
    if (slider2)
        slider2->setValue(float(height) / kLimit);
}

// Enables the sliders and the − and + buttons only when forcewh is nonzero; the switch, OK and
// Cancel stay enabled either way. Controls that no longer exist are skipped.
void ResizeViewController::force()
{
    const bool forced = forcewh != 0;
    for (QWidget *control :
        {static_cast<QWidget *>(slider1.data()), static_cast<QWidget *>(slider2.data()),
            static_cast<QWidget *>(btn1.data()), static_cast<QWidget *>(btn2.data()),
            static_cast<QWidget *>(btn3.data()), static_cast<QWidget *>(btn4.data())}) {
        if (control)
            control->setEnabled(forced);
    }
}

void ResizeViewController::switched()
{
    // A switch that no longer exists counts as off.
    forcewh = switch1 && switch1->isOn() ? 1 : 0;
    force();
}

// OutputSize::forWidth derives both sides from the new width and the aspect, so the height may
// change along with the width.
void ResizeViewController::widthChanged()
{
    const OutputSize size = OutputSize::forWidth(width, aspect);
    width = size.width;
    height = size.height;
    showSizes();
}

void ResizeViewController::heightChanged()
{
    const OutputSize size = OutputSize::forHeight(height, aspect);
    width = size.width;
    height = size.height;
    showSizes();
}

// The slider's 0 to 1 position is turned into a side length by OutputSize::sideAt before the usual
// width path runs.
void ResizeViewController::v1change()
{
    width = OutputSize::sideAt(slider1->value());
    widthChanged();
}

void ResizeViewController::v2change()
{
    height = OutputSize::sideAt(slider2->value());
    heightChanged();
}

// Each button moves its side by one pixel and then follows the same path as the slider, so the
// limits apply here too.
void ResizeViewController::btnsub1()
{
    --width;
    widthChanged();
}

void ResizeViewController::btnadd1()
{
    ++width;
    widthChanged();
}

void ResizeViewController::btnsub2()
{
    --height;
    heightChanged();
}

void ResizeViewController::btnadd2()
{
    ++height;
    heightChanged();
}

// OK does not close the dialog; the delegate dismisses it and reads width, height and forcewh from
// it.
void ResizeViewController::onok()
{
    if (delegate)
        delegate->didFinish(true);
}

void ResizeViewController::oncancel()
{
    if (delegate)
        delegate->didFinish(false);
}

#include "moc_ResizeViewController.cpp"
