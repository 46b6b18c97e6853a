#pragma once

#include "platform/ui/CollectionView.h"

// The item bar's layout: one horizontal row of items that touch each other, 10 x 10 until
// the bar sets the item size, no insets.
struct LineLayout : ui::FlowLayout {
    LineLayout()
    {
        itemSize = QSizeF(10, 10);
        scrollDirection = Direction::Horizontal;
        minimumLineSpacing = 0;
        sectionInset = QMarginsF();
    }
};
