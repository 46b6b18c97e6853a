#pragma once

#include <cstdint>

class QKTabBar;

// Hears the clicks of an item bar: the clicked entry's tag as `ptr` and its position in the
// table as `index`. The bar ignores the answer.
class QKBarDelegate {
public:
    virtual ~QKBarDelegate() = default;
    virtual int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index) = 0;
};
