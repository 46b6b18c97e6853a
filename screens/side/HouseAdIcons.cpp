/*
 * Keeps the banner's house-ad icons. Each icon is decoded and cut to one drawn size off the main
 * thread, then stored by name on the main thread. icon answers from the cache or starts a decode.
 * whenReady runs a callback once none of the named icons is still being decoded, and each finished
 * decode checks the waiting callbacks again. A name is in m_decoding from decode until decoded.
 */
#include "screens/side/HouseAdIcons.h"

#include "platform/core/DispatchQueue.h"
#include "screens/side/PromoIcon.h"

#include <QPointer>

namespace {

// The icon of `name` filling `size` as the banner shows it (cut to the square, not squeezed);
// a null image when it cannot be used. Any thread.
QImage iconAtSize(const QString &name, QSize size)
{
    const QImage picture = promoIconImage(name);
    if (picture.isNull())
        return {};
    // Scales to cover, then crops the middle: a 120×80 picture for a 96×96 icon becomes 144×96 and
    // keeps x 24..119.
    const QImage filled
        = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return filled.copy(QRect(
        QPoint((filled.width() - size.width()) / 2, (filled.height() - size.height()) / 2), size));
}

} // namespace

HouseAdIcons::HouseAdIcons(QSize drawnSize, QObject *parent)
    : QObject(parent)
    , m_drawnSize(drawnSize)
{
}

std::optional<QImage> HouseAdIcons::icon(const QString &name)
{
    // A cached entry is returned as it is, even a null image from a failed decode, and is not
    // decoded again.
    if (const auto found = m_icons.constFind(name); found != m_icons.constEnd())
        return *found;
    // A missing picture may still be downloaded: it is looked for again next time.
    if (!promoIconPresent(name))
        return QImage();
    decode(name);
    return std::nullopt;
}

void HouseAdIcons::whenReady(const QStringList &names, std::function<void()> ready)
{
    for (const QString &name : names) {
        if (!m_icons.contains(name) && promoIconPresent(name))
            decode(name);
    }
    // Names with no picture present are not decoded, so they never hold the callback back; with
    // nothing in flight, ready runs at once.
    if (known(names)) {
        ready();
        return;
    }
    m_waiters.push_back({names, std::move(ready)});
}

void HouseAdIcons::decode(const QString &name)
{
    // One decode per name at a time.
    if (m_decoding.contains(name))
        return;
    m_decoding.insert(name);
    QPointer<HouseAdIcons> self(this);
    const QSize size = m_drawnSize;
    // The size is copied so the worker never reads the object; only the main-queue step touches
    // it, and only if it still exists.
    core::globalQueue().async([self, name, size] {
        QImage icon = iconAtSize(name, size);
        core::mainQueue().async([self, name, icon = std::move(icon)] {
            if (self)
                self->decoded(name, icon);
        });
    });
}

void HouseAdIcons::decoded(const QString &name, const QImage &icon)
{
    m_decoding.remove(name);
    m_icons.insert(name, icon);
    std::vector<Waiter> waiting;
    // Swapped out first, so a callback that calls whenReady adds to a fresh list rather than to
    // the one being walked.
    waiting.swap(m_waiters);
    for (Waiter &waiter : waiting) {
        if (known(waiter.names))
            waiter.ready();
        else
            m_waiters.push_back(std::move(waiter));
    }
}

bool HouseAdIcons::known(const QStringList &names) const
{
    for (const QString &name : names) {
        if (m_decoding.contains(name))
            return false;
    }
    return true;
}
