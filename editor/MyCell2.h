#pragma once

#include "editor/QKButtonItem.h"

#include <QPointer>
#include <QWidget>

// A cell of the item bar, reused under the identifier "acell2"; it holds the button it shows.
class MyCell2 : public QWidget {
public:
    static constexpr const char *kReuseIdentifier = "acell2";
    using QWidget::QWidget;

    QPointer<QKButtonItem> button;
};
