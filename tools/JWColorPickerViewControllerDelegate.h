#pragma once

#include <QColor>

// What the colour picker screen reports when it closes: the colour saved, or a cancel.
class JWColorPickerViewControllerDelegate {
public:
    virtual void setSelectedColor(const QColor &color) = 0;
    virtual void cancelColor() = 0;

protected:
    ~JWColorPickerViewControllerDelegate() = default;
};
