#include "screens/side/PromoPopup.h"

#include "editor/Qm4Device.h"
#include "platform/ui/ViewTag.h"
#include "screens/side/RecViewController.h"
#include "shared/GXPopupViewController.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<RecViewController> &keptScreen()
{
    static QPointer<RecViewController> screen;
    return screen;
}

QPointer<ui::ViewController> &keptPresenter()
{
    static QPointer<ui::ViewController> presenter;
    return presenter;
}

// Releases a screen once nothing shows it: when the overlay its view slides out of is gone,
// or at once when it is not on screen.
void release(RecViewController *screen, QWidget *overlayView)
{
    if (!screen)
        return;
    if (overlayView)
        QObject::connect(overlayView, &QObject::destroyed, screen, &QObject::deleteLater);
    else
        screen->deleteLater();
}

} // namespace

void PromoPopup::showRec(ui::ViewController *presenter)
{
    GXPopupViewController::setPopupOption(presenter, 2);
    auto *screen
        = new RecViewController(Qm4Device::devType() == 2 ? QStringLiteral("RecViewController_iPad")
                                                          : QStringLiteral("RecViewController"));
    if (keptScreen() && keptScreen() != screen)
        keptScreen()->deleteLater();
    keptScreen() = screen;
    keptPresenter() = presenter;
    // A tap outside the card closes it as its close button does, so the next popup gets
    // option 0 back.
    GXPopupViewController::presentPopupViewController_animationType(
        presenter, screen, GXPopupViewController::SlideBottomTop, &PromoPopup::disRec);
}

void PromoPopup::disRec()
{
    ui::ViewController *presenter = keptPresenter();
    QWidget *overlayView = ui::viewWithTag(
        GXPopupViewController::topView(presenter), GXPopupViewController::kOverlayViewTag);
    GXPopupViewController::dismissPopupViewControllerWithanimationType(
        presenter, GXPopupViewController::SlideTopBottom);
    GXPopupViewController::setPopupOption(presenter, 0);
    release(keptScreen(), overlayView);
    keptScreen() = nullptr;
    keptPresenter() = nullptr;
}

ui::ViewController *PromoPopup::recView()
{
    return keptPresenter();
}

RecViewController *PromoPopup::recScreen()
{
    return keptScreen();
}
