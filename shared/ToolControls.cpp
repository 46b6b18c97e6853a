/*
 * Helpers that tag views through a dynamic property and give labels and sliders the tool panels'
 * white look.
 */
#include "shared/ToolControls.h"

#include "platform/ui/FloatSlider.h"
#include "platform/ui/ImageNamed.h"

#include <QLabel>
#include <QVariant>

namespace {

const char *const kTag = "reelhueTag";

} // namespace

int viewTag(const QWidget *view)
{
    // An unset property converts to 0, so an untagged view reads as tag 0.
    return view->property(kTag).toInt();
}

void setViewTag(QWidget *view, int tag)
{
    view->setProperty(kTag, tag);
}

QLabel *makeToolLabel(QWidget *parent, const QRect &frame, int pointSize, Qt::Alignment alignment,
    const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(frame);
    // Vertical centring is always added to whatever alignment is given.
    label->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = label->font();
    // The size is set in pixels, so `pointSize` is applied as pixels.
    font.setPixelSize(pointSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

void styleToolSlider(
    ui::FloatSlider *slider, const QRect &frame, float minimum, float maximum, float value)
{
    slider->setGeometry(frame);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setMinimumTrackColor(Qt::white);
    slider->setMaximumTrackColor(Qt::white);
    // Without the thumb picture the slider draws its own round thumb.
    slider->setThumbImage(ui::imageNamed(QStringLiteral("ss3.png")));
}
