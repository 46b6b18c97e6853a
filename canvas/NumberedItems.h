#pragma once

#include "editor/QKItemInfo.h"

#include <vector>

// Item-bar entries whose icons are numbered files, titles empty: tags `first` to `last`, the
// entry of tag t showing the icon `pattern` ("frame%03d_thumb.png") numbered t + `offset`.
// With `photoEntry` the table starts with the library photo's entry "photogo.png", tag 0.
std::vector<QKItemInfo> numberedItems(
    const char *pattern, int first, int last, int offset, bool photoEntry);
