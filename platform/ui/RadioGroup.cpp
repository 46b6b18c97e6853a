/*
 * Keeps its buttons through QPointer, so buttons that have been destroyed drop out of buttons(),
 * and every other method works on that list. A tap goes through the lambda connected in addButton.
 */
#include "platform/ui/RadioGroup.h"

#include "platform/ui/RadioButton.h"

namespace ui {

RadioGroup::RadioGroup(QObject *parent)
    : QObject(parent)
{
}

void RadioGroup::addButton(RadioButton *button)
{
    m_buttons.append(button);
    connect(button, &Control::touchUpInside, this, [this, button] {
        // A tap on the button that is already checked changes nothing and emits nothing.
        if (button->isChecked())
            return;
        check(button);
        emit selected(button->tag());
    });
    // Adding a checked button unchecks the ones added before it.
    if (button->isChecked())
        check(button);
}

QList<RadioButton *> RadioGroup::buttons() const
{
    QList<RadioButton *> list;
    for (const QPointer<RadioButton> &button : m_buttons) {
        if (button)
            list.append(button);
    }
    return list;
}

int RadioGroup::checkedTag() const
{
    for (RadioButton *button : buttons()) {
        if (button->isChecked())
            return button->tag();
    }
    return -1;
}

void RadioGroup::setCheckedTag(int tag)
{
    // A tag that no button has unchecks every button; when several buttons share the tag, all of
    // them get checked.
    for (RadioButton *button : buttons())
        button->setChecked(button->tag() == tag);
}

void RadioGroup::check(RadioButton *checked)
{
    for (RadioButton *button : buttons())
        button->setChecked(button == checked);
}

} // namespace ui

#include "moc_RadioGroup.cpp"
