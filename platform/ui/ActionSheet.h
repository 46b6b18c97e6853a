#pragma once

#include "platform/ui/ModalOverlay.h"

#include <QImage>
#include <QList>
#include <functional>

class QAbstractButton;
class QLabel;

namespace ui {

// A sheet of choices at the bottom of the window: an optional title, items with
// an icon and a title, and a cancel button apart from them. A tap on an item closes the sheet
// and reports the item's index; the cancel button, or a tap on the dimmed screen above the
// sheet, reports cancel. Main thread only.
class ActionSheet : public ModalOverlay {
    Q_OBJECT
public:
    ActionSheet(const QString &title, const QString &cancelTitle, QWidget *parent = nullptr);

    // Adds an item after the others; returns its index.
    int addItem(const QString &title, const QImage &icon = {});
    int itemCount() const { return int(m_items.size()); }
    QAbstractButton *itemButton(int index) const { return m_items.value(index); }
    QAbstractButton *cancelButton() const { return m_cancel; }

    // Called after the sheet closed.
    void setItemHandler(std::function<void(int index)> handler) { m_onItem = std::move(handler); }
    void setCancelHandler(std::function<void()> handler) { m_onCancel = std::move(handler); }

    void show(QWidget *host = nullptr) { showOver(host); }

protected:
    void layoutContent() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void chooseItem(int index);
    void cancel();

    QWidget *m_panel = nullptr;
    QLabel *m_title = nullptr;
    QList<QAbstractButton *> m_items;
    QAbstractButton *m_cancel = nullptr;
    std::function<void(int)> m_onItem;
    std::function<void()> m_onCancel;
};

} // namespace ui
