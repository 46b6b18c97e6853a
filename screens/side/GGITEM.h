#pragma once

#include <QString>

#include <cstddef>

// One entry of the cross-promotion list: another app of the maker, as four fixed-width fields
// of NUL-terminated UTF-8. Copied whole, by value, between the live list and its readers.
struct GGITEM {
    char name[64]; // shown as the title
    char aid[64]; // store identifier (decimal digits)
    char icon[64]; // icon base name; the picture is "<icon>@2x.jpg"
    char desc[128]; // one-line description
};

// Writes `text` as UTF-8 into a field of `width` bytes, NUL-terminated. A text whose UTF-8 form
// does not fit is cut at the last whole character that does, never inside one.
void ggitemSetField(char *field, std::size_t width, const QString &text);

template <std::size_t N> void ggitemSetField(char (&field)[N], const QString &text)
{
    ggitemSetField(field, N, text);
}

// A field's text.
QString ggitemField(const char *field);
