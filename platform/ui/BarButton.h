#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

namespace ui {

class BarButtonItem;

// The button that shows a bar button item in a bar: its title or its image drawn in the tint
// colour, dimmed while pressed or disabled. Tapping it triggers the item. Main thread only.
class BarButton : public QAbstractButton {
    Q_OBJECT
public:
    BarButton(BarButtonItem *item, const QColor &tint, QWidget *parent);
    // A button with a title only, for bars' own buttons (the back button).
    BarButton(const QString &title, const QColor &tint, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor effectiveTint() const;

    QPointer<BarButtonItem> m_item;
    QColor m_tint;
    bool m_bold = false;
};

// The image drawn in one colour through its alpha, as bar icons are drawn.
QImage tintedTemplate(const QImage &image, const QColor &color);

} // namespace ui
