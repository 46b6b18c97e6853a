/*
 * Shows a formatted value label above the thumb when tracking begins, rewrites and moves it on
 * each tracking step, and hides it when tracking ends or the touch is cancelled.
 */
#include "platform/ui/ValueTrackingSlider.h"

#include <QLabel>

namespace ui {

ValueTrackingSlider::ValueTrackingSlider(QWidget *parent)
    : FloatSlider(parent)
    , m_formatter([](float value) { return QString::number(double(value), 'f', 2); })
{
    connect(this, &Control::touchCancel, this, &ValueTrackingSlider::hidePopup);
}

ValueTrackingSlider::~ValueTrackingSlider()
{
    // The popup's parent is the window, not the slider, so it is deleted here; the QPointer is
    // null if the window already deleted it.
    delete m_popup.data();
}

void ValueTrackingSlider::setValueFormatter(std::function<QString(float)> formatter)
{
    m_formatter = std::move(formatter);
}

QLabel *ValueTrackingSlider::popup() const
{
    return m_popup && m_popup->isVisible() ? m_popup.data() : nullptr;
}

void ValueTrackingSlider::showPopup()
{
    // The popup stands above the slider, so it lives in the window rather than in the slider.
    QWidget *host = window();
    if (!m_popup) {
        m_popup = new QLabel(host);
        m_popup->setAlignment(Qt::AlignCenter);
        m_popup->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 200); color: white;"
                                              " border-radius: 6px; font-size: 12px;"));
        m_popup->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_popup->setText(m_formatter(value()));
    m_popup->adjustSize();
    // At least 44 wide, with 6 of padding on each side, and 24 high: a 30-wide text gives 44, a
    // 50-wide text gives 62.
    m_popup->resize(std::max(44, m_popup->width() + 12), 24);
    const QRectF thumb = thumbRect();
    const QPoint anchor = mapTo(host, QPoint(int(thumb.center().x()), int(thumb.top())));
    // Centred on the thumb, with its bottom 4 above the thumb's top, in the window's coordinates.
    m_popup->move(anchor.x() - m_popup->width() / 2, anchor.y() - m_popup->height() - 4);
    m_popup->show();
    m_popup->raise();
}

void ValueTrackingSlider::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

void ValueTrackingSlider::beginTracking(const QPointF &position)
{
    FloatSlider::beginTracking(position);
    showPopup();
}

void ValueTrackingSlider::continueTracking(const QPointF &position)
{
    FloatSlider::continueTracking(position);
    showPopup();
}

void ValueTrackingSlider::endTracking(const QPointF &position)
{
    FloatSlider::endTracking(position);
    hidePopup();
}

} // namespace ui

#include "moc_ValueTrackingSlider.cpp"
