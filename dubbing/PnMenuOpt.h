#pragma once

#include "dubbing/PnMenuOptView.h"

#include <QPointer>
#include <QRect>

class QWidget;

// Shows one pop-over at a time: a new one replaces the shown one at once. Class-level calls
// act on the one shared instance. Main thread only.
class PnMenuOpt {
public:
    // Shows `item` in a bubble pointing at `rect` of `host` (in the host's coordinates).
    static void showMenuInView_fromRect_item(QWidget *host, const QRect &rect, QWidget *item);
    // Removes the shown pop-over, without animation.
    static void dismissMenu();
    static PnMenuOpt *sharedMenu();

    // The pop-over shown, or null.
    PnMenuOptView *menuView() const { return m_menuView; }

private:
    PnMenuOpt() = default;

    QPointer<PnMenuOptView> m_menuView;
};
