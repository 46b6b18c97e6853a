/*
 * Keeps one HudView for the process in a function-local QPointer, made lazily and moved into the
 * key window at each show. Showing sets indeterminate mode. The dismiss-with-result calls set mode
 * and label, show the HUD if hidden, then hide it after a delay. Because the pointer is guarded, a
 * HUD destroyed with its window is made anew on the next show.
 */
#include "platform/ui/StatusHud.h"

#include "platform/ui/HudView.h"
#include "platform/ui/PhoneWindow.h"

#include <QPointer>

namespace ui {

namespace {

QPointer<HudView> &hudPointer()
{
    // QPointer turns null once the HUD is deleted, e.g. along with its parent window.
    static QPointer<HudView> hud;
    return hud;
}

// The HUD, placed over the key window (made and placed again when that window changed).
HudView *placedHud()
{
    QPointer<HudView> &hud = hudPointer();
    if (!hud)
        hud = new HudView;
    QWidget *host = PhoneWindow::keyWindow();
    if (host && hud->parentWidget() != host)
        hud->setParent(host);
    // Resized to fill its parent at every show; with no key window and no parent its geometry is
    // left alone.
    if (QWidget *parent = hud->parentWidget())
        hud->setGeometry(parent->rect());
    return hud;
}

void finish(HudView::Mode mode, const QString &status, double delaySeconds)
{
    HudView *hud = placedHud();
    hud->setMode(mode);
    hud->setLabelText(status);
    if (!hud->isShown())
        hud->show(true);
    hud->hide(true, delaySeconds);
}

} // namespace

void StatusHud::showWithStatus(const QString &status, bool dimmed)
{
    HudView *hud = placedHud();
    hud->setMode(HudView::Mode::Indeterminate);
    hud->setLabelText(status);
    hud->setDimBackground(dimmed);
    // Animates only when newly appearing; a repeated show just refreshes mode, text and dimming.
    hud->show(!hud->isShown());
}

void StatusHud::dismissWithSuccess(const QString &status, double delaySeconds)
{
    finish(HudView::Mode::Success, status, delaySeconds);
}

void StatusHud::dismissWithError(const QString &status, double delaySeconds)
{
    finish(HudView::Mode::Failure, status, delaySeconds);
}

void StatusHud::dismiss()
{
    // Does nothing before the HUD exists.
    if (HudView *hud = hudPointer())
        hud->hide(true);
}

bool StatusHud::isVisible()
{
    HudView *hud = hudPointer();
    return hud && hud->isShown();
}

QString StatusHud::status()
{
    HudView *hud = hudPointer();
    return hud ? hud->labelText() : QString();
}

HudView *StatusHud::view()
{
    return hudPointer();
}

} // namespace ui
