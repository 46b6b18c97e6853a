#pragma once

#include "platform/ui/SegmentedControl.h"

#include <QImage>
#include <QList>

namespace ui {

// A segmented control whose segments show pictures instead of titles. Each picture is drawn
// through its alpha in the colour a title would have (the tint, or the selected segment's
// own colour), centred and shrunk to fit its segment. Selection and reports are the segmented
// control's. Main thread only.
class ImageSegmentedControl : public SegmentedControl {
    Q_OBJECT
public:
    explicit ImageSegmentedControl(const QList<QImage> &images, QWidget *parent = nullptr);

    QImage imageAt(int index) const { return m_images.value(index); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QImage> m_images;
};

} // namespace ui
