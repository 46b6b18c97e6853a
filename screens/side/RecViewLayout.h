#pragma once

#include <QRect>
#include <QSize>

// Where the cross-promotion screen's controls sit, in points, for the phone and the pad layout:
// the popup's size (kept inside the screen) and the card's controls over its backdrop.
struct RecViewLayout {
    QSize view;
    int cardHeight;
    QRect icon;
    QRect title;
    QRect description;
    QRect button;
    QRect close;
    int descriptionFont;
    int buttonFont;

    // The layout for a screen of `screen` points.
    static RecViewLayout phone(QSize screen);
    static RecViewLayout pad(QSize screen);
};
