/*
 * Copies an item-bar entry field by field: each text is cut to its field size less one and the
 * rest of the field is zero-filled, so every copied text ends inside its field.
 */
#include "editor/QKItemInfo.h"

#include <cstring>

namespace {

template <std::size_t N> void copyText(char (&destination)[N], const char (&source)[N])
{
    const std::size_t length = strnlen(source, N - 1);
    std::memcpy(destination, source, length);
    std::memset(destination + length, 0, N - length);
}

} // namespace

QKItemInfo copyItemInfo(const QKItemInfo &source)
{
    QKItemInfo copy{};
    copyText(copy.title, source.title);
    copyText(copy.icon, source.icon);
    copy.tag = source.tag;
    return copy;
}
