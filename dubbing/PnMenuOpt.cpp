/*
 * Keeps at most one pop-over through the shared instance: showing one first removes the current
 * one without animation, then creates a new PnMenuOptView held by a guarded pointer.
 */
#include "dubbing/PnMenuOpt.h"

#include "dubbing/PnMenuOptView.h"

PnMenuOpt *PnMenuOpt::sharedMenu()
{
    static PnMenuOpt shared;
    return &shared;
}

void PnMenuOpt::showMenuInView_fromRect_item(QWidget *host, const QRect &rect, QWidget *item)
{
    dismissMenu();
    PnMenuOpt *shared = sharedMenu();
    shared->m_menuView = new PnMenuOptView;
    shared->m_menuView->showMenuInView_fromRect_item(host, rect, item);
}

void PnMenuOpt::dismissMenu()
{
    PnMenuOpt *shared = sharedMenu();
    if (shared->m_menuView)
        shared->m_menuView->dismissMenu(false);
    shared->m_menuView.clear();
}
