#pragma once

#include <QLabel>
#include <QRectF>

namespace ui {

// A label drawn over a picture: its text stands on a rounded, translucent dark backing a little
// larger than the text, so that it reads on any picture, light or dark, while the label keeps
// its frame. Without text nothing is drawn. Main thread only.
class BackedLabel : public QLabel {
    Q_OBJECT
public:
    explicit BackedLabel(QWidget *parent = nullptr);

    // Where the backing is drawn, in the label's coordinates: the text's box, padded, within
    // the label; empty when there is no text.
    QRectF backingRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
