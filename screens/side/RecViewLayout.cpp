/*
 * Builds the frames of the cross-promotion popup's controls for the phone and the pad layouts.
 * Each starts from a wanted popup size cut down to fit the screen. The right-aligned and centred
 * controls are then placed from the resulting width.
 */
#include "screens/side/RecViewLayout.h"

#include <algorithm>

namespace {

// The popup leaves this much of the screen around it.
constexpr int kScreenMargin = 10;

// Caps each side at the screen less kScreenMargin on both edges. For example, a 320×480 screen
// keeps the phone's 300×460, while a 280-wide screen narrows it to 260.
QSize fitted(QSize wanted, QSize screen)
{
    return {std::min(wanted.width(), screen.width() - 2 * kScreenMargin),
        std::min(wanted.height(), screen.height() - 2 * kScreenMargin)};
}

} // namespace

RecViewLayout RecViewLayout::phone(QSize screen)
{
    const QSize view = fitted({300, 460}, screen);
    const int w = view.width();
    return {view, 200, QRect(16, 28, 72, 72), QRect(100, 30, w - 116, 24),
        QRect(100, 58, w - 116, 44), QRect(w / 2 - 90, 136, 180, 40), QRect(w - 40, 4, 36, 36), 12,
        16};
}

RecViewLayout RecViewLayout::pad(QSize screen)
{
    const QSize view = fitted({600, 860}, screen);
    const int w = view.width();
    return {view, 400, QRect(40, 60, 144, 144), QRect(204, 66, w - 244, 44),
        QRect(204, 116, w - 244, 80), QRect(w / 2 - 180, 290, 360, 70), QRect(w - 60, 8, 52, 52),
        22, 28};
}
