#include "screens/side/GGITEM.h"

#include <cstring>

void ggitemSetField(char *field, std::size_t width, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::size_t length = std::min<std::size_t>(std::size_t(utf8.size()), width - 1);
    // Back off over continuation bytes (10xxxxxx) so the cut falls before a lead byte.
    if (length < std::size_t(utf8.size())) {
        while (length > 0 && (uchar(utf8[qsizetype(length)]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, utf8.constData(), length);
    std::memset(field + length, 0, width - length);
}

QString ggitemField(const char *field)
{
    return QString::fromUtf8(field);
}
