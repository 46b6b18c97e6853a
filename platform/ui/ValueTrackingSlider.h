#pragma once

#include "platform/ui/FloatSlider.h"

#include <QPointer>
#include <functional>

class QLabel;

namespace ui {

// A float slider that shows its value in a small popup above the thumb while it is dragged.
// Main thread only.
class ValueTrackingSlider : public FloatSlider {
    Q_OBJECT
public:
    explicit ValueTrackingSlider(QWidget *parent = nullptr);
    ~ValueTrackingSlider() override;

    // How the popup writes the value; two decimals by default.
    void setValueFormatter(std::function<QString(float)> formatter);
    // The popup while it is up, else null.
    QLabel *popup() const;

protected:
    void beginTracking(const QPointF &position) override;
    void continueTracking(const QPointF &position) override;
    void endTracking(const QPointF &position) override;

private:
    void showPopup();
    void hidePopup();

    std::function<QString(float)> m_formatter;
    QPointer<QLabel> m_popup;
};

} // namespace ui
