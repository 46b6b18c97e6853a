/*
 * Turns a parsed cross-promotion list into entries: promoInteger reads loosely typed numbers,
 * isPlainIconName checks icon names, and promoEntries filters, converts and reorders the elements,
 * giving nothing back when the document has the wrong shape.
 */
#include "screens/side/PromoEntries.h"

#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

constexpr int kMaxShortText = 60;
constexpr int kMaxDescription = 120;

// Saturates at the int range instead of overflowing, and truncates toward zero otherwise: 3e9
// gives INT_MAX, 2.7 gives 2, -2.7 gives -2.
int clampToInt(double value)
{
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// Accumulates the digits in a double so a very long digit run saturates through clampToInt instead
// of overflowing: " -12ab" gives -12, "+7" gives 7, "abc" or an empty text gives 0.
int integerOfText(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    double value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = value * 10 + (text[i].unicode() - '0');
    return clampToInt(negative ? -value : value);
}

} // namespace

int promoInteger(const QJsonValue &value)
{
    if (value.isDouble())
        return clampToInt(value.toDouble());
    if (value.isString())
        return integerOfText(value.toString());
    return 0;
}

bool isPlainIconName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String(".."));
}

std::optional<std::vector<GGITEM>> promoEntries(
    const QJsonArray &poplist, const QStringList &excludedIds)
{
    static const QString kKeys[] = {QStringLiteral("aid"), QStringLiteral("icon"),
        QStringLiteral("name"), QStringLiteral("desc")};
    std::vector<GGITEM> kept;
    // Index into kept of the entry to move to the front; when it stays 0 the first kept entry is
    // already in front.
    std::size_t featured = 0;
    for (const QJsonValue &element : poplist) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject entry = element.toObject();
        bool complete = true;
        for (const QString &key : kKeys)
            complete = complete && entry.contains(key);
        // A missing key only skips this element, while a present key of the wrong type, checked
        // next, rejects the whole document.
        if (!complete)
            continue;
        for (const QString &key : kKeys) {
            if (!entry.value(key).isString())
                return std::nullopt;
        }
        const QString aid = entry.value(kKeys[0]).toString();
        const QString icon = entry.value(kKeys[1]).toString();
        const QString name = entry.value(kKeys[2]).toString();
        const QString desc = entry.value(kKeys[3]).toString();
        if (aid.size() > kMaxShortText || icon.size() > kMaxShortText || name.size() > kMaxShortText
            || desc.size() > kMaxDescription)
            continue;
        const int isfav = promoInteger(entry.value(QStringLiteral("isfav")));
        if (excludedIds.contains(aid) || !isPlainIconName(icon))
            continue;
        GGITEM item;
        ggitemSetField(item.name, name);
        ggitemSetField(item.aid, aid);
        ggitemSetField(item.icon, icon);
        ggitemSetField(item.desc, desc);
        // A later entry with a non-zero isfav overwrites an earlier one, so the last one wins.
        if (isfav != 0)
            featured = kept.size();
        kept.push_back(item);
    }
    // Moves the featured entry to the front and shifts the entries before it back by one: A B C D
    // with featured 2 becomes C A B D.
    if (featured > 0)
        std::rotate(kept.begin(), kept.begin() + qsizetype(featured),
            kept.begin() + qsizetype(featured) + 1);
    return kept;
}
