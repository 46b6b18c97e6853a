/*
 * Base of a dimmed overlay whose subclasses place their content in layoutContent. showOver picks a
 * host, sizes the overlay to it, lays out the content and fades alpha from 0 to 1. close fades
 * back to 0, then hides the overlay, emits closed and schedules its deletion. m_closing makes that
 * happen once per overlay.
 */
#include "platform/ui/ModalOverlay.h"

#include "platform/ui/Alpha.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Device.h"
#include "platform/ui/PhoneWindow.h"

#include <QPainter>

namespace ui {

namespace {

constexpr double kOverlayFadeSeconds = 0.2;

} // namespace

ModalOverlay::ModalOverlay(QWidget *parent)
    : QWidget(parent)
{
}

void ModalOverlay::showOver(QWidget *host)
{
    if (!host)
        host = PhoneWindow::keyWindow();
    if (host) {
        setParent(host);
        // Taking the host as parent and its whole rect makes the overlay cover the host in the
        // host's own coordinates.
        setGeometry(host->rect());
    } else {
        const core::Size bounds = Device::current().bounds;
        resize(int(bounds.width), int(bounds.height));
    }
    layoutContent();
    // Alpha is set to 0 before show, so the overlay never appears fully drawn before the fade
    // starts.
    setAlpha(this, 0);
    show();
    raise();
    Animation::animate(kOverlayFadeSeconds, {AnimationChange::alpha(this, 1)});
}

void ModalOverlay::close(std::function<void()> after)
{
    // A second close during the fade is ignored, and its `after` is never run.
    if (m_closing)
        return;
    m_closing = true;
    // The guard goes null if something deletes the overlay before the fade ends; `after` still
    // runs in that case.
    QPointer<ModalOverlay> self = this;
    Animation::animate(kOverlayFadeSeconds, {AnimationChange::alpha(this, 0)},
        [self, after = std::move(after)](bool) {
            if (self) {
                self->hide();
                emit self->closed();
                self->deleteLater();
            }
            if (after)
                after();
        });
}

void ModalOverlay::resizeEvent(QResizeEvent *)
{
    layoutContent();
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

} // namespace ui

#include "moc_ModalOverlay.cpp"
