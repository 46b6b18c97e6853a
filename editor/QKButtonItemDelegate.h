#pragma once

class QKButtonItem;

// Hears a completed click of an item-bar button and answers the mode the button takes.
class QKButtonItemDelegate {
public:
    virtual ~QKButtonItemDelegate() = default;
    virtual int buttonClicked(QKButtonItem *button) = 0;
};
