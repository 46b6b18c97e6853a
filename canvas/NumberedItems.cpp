/*
 * Builds item-bar entries in order: an optional photo entry with tag 0 first, then one entry for
 * each tag from first to last, whose icon name is the pattern filled with tag plus offset; when
 * first exceeds last only the photo entry can remain.
 */
#include "canvas/NumberedItems.h"

#include <cstdio>

std::vector<QKItemInfo> numberedItems(
    const char *pattern, int first, int last, int offset, bool photoEntry)
{
    std::vector<QKItemInfo> items;
    if (photoEntry) {
        QKItemInfo photo{};
        std::snprintf(photo.icon, sizeof photo.icon, "photogo.png");
        items.push_back(photo);
    }
    for (int tag = first; tag <= last; ++tag) {
        QKItemInfo item{};
        item.tag = tag;
        std::snprintf(item.icon, sizeof item.icon, pattern, tag + offset);
        items.push_back(item);
    }
    return items;
}
