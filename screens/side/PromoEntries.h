#pragma once

#include "screens/side/GGITEM.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// The integer a document value stands for: a number (its whole part) or a text of digits
// (with an optional sign, read up to the first other character); anything else gives 0.
int promoInteger(const QJsonValue &value);

// True when `name` can only name a file of the Documents folder: not empty, and no "/", "\"
// or "..", so a document can never send a written icon elsewhere.
bool isPlainIconName(const QString &name);

// The entries of a cross-promotion "poplist" that pass the filter, featured entry first, the
// others in document order. An element is skipped when one of "aid", "icon", "name" and "desc"
// is missing, when "aid", "icon" or "name" is longer than 60 characters or "desc" longer than
// 120, when its "aid" is one of `excludedIds`, or when its icon is not a plain file name. The
// featured entry is the last kept one with a non-zero "isfav", else the first kept one.
// Nothing comes back when an element or one of its four texts has the wrong type: such a
// document is dropped whole.
std::optional<std::vector<GGITEM>> promoEntries(
    const QJsonArray &poplist, const QStringList &excludedIds);
