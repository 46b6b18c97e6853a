#pragma once

#include "platform/ui/Control.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <cstdint>

class QLabel;
class QKButtonItemDelegate;

namespace ui {
class ImageView;
}

// One button of an item bar: an icon in a frame with a title under it, drawn normal or
// selected in one of the display types 0 to 8. Made by the bar's cells only. Main thread.
class QKButtonItem : public ui::Control {
    Q_OBJECT
public:
    static QKButtonItem *createButton2_rect_imagerc_fontsize_ptr_icon_title(QWidget *parent,
        const QRectF &rect, const QRectF &imagerc, float fontsize, int64_t ptr, const QImage &icon,
        const QString &title);
    static QKButtonItem *createButton_rect_ptr_icon_title(
        QWidget *parent, const QRectF &rect, int64_t ptr, const QImage &icon, const QString &title);

    void setMode(int mode);
    void updateMode();
    // The title's colour (the bar's text colour).
    void setTitleColor(const QColor &color);

    QPointer<QLabel> label;
    QPointer<ui::ImageView> imageview;
    QPointer<QWidget> outview;
    int64_t ptr = 0;
    int mode = 0;
    int type = 0;
    int oldmode = 0;
    QImage originimage;
    QImage normalimage;
    QImage activeimage;
    QKButtonItemDelegate *delegate = nullptr;
    // The item's index in the bar's table.
    int tag = 0;

    // The touch handlers.
    void touchDown();
    void touchUpInside();
    void touchUpOutside();
    void touchCancel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit QKButtonItem(QWidget *parent);
    void styleLabel();
    void setLayerLook(double cornerRadius, bool clips, double borderWidth, const QColor &border);

    // The button's own layer (display type 0).
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    QColor m_borderColor;
    // The title label's layer (display type 1) and colour.
    QColor m_titleColor = Qt::black;
    QColor m_titleBackground;
    int m_titleRadius = 0;
};
