#pragma once

#include "platform/ui/ImageView.h"
#include "screens/trim/TrimGeometry.h"

#include <QColor>
#include <QPointer>

// The views a trim control shows its range with, made and laid out alike by the filmstrip
// and the trim bar: the start and end handles ("scl.png", "scr.png" on the control's colour),
// the bands before, over and after the range, and on the trim bar the play-position handle
// ("scm.png"). Main thread only.
struct TrimRangeViews {
    QPointer<ui::ImageView> lv, rv, lb, rb, cb, cv;

    // Makes the views in `parent`, the play handle only `withPlayHandle`.
    void make(QWidget *parent, const QColor &colour, bool withPlayHandle);
    bool exists() const { return lv && rv && lb && rb && cb; }
    // Places them; keep mode (0) frames the range and dims the rest, cut mode (1) frames the
    // rest and dims the range.
    void layout(const trimgeometry::RangeFrames &frames, int mode, const QColor &colour);
    // Brings them above the thumbnails: rb, lb, cb, rv, lv, then cv on top.
    void bringToFront();
};
