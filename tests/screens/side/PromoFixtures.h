#pragma once

#include "screens/side/GGITEM.h"

#include <QByteArray>
#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>

// Documents and files for the cross-promotion tests.
namespace promofixtures {

// The names of the built-in entries, in their order.
QStringList builtinNames();

// A "poplist" element; the icon defaults to a built-in app's icon, which the resources hold.
QJsonObject entry(const QString &name, const QString &aid = QStringLiteral("2000"),
    const QString &icon = QStringLiteral("promo_loopcast"),
    const QString &desc = QStringLiteral("d"));
QJsonArray entries(int count, const QString &prefix = QStringLiteral("app"));

// A document: "verbegin", "verend" "goend", the "poplist" and, unless nothing, the flags word
// under the product's store identifier.
QByteArray document(int verbegin, const QJsonArray &poplist, std::optional<int> flags = 8);

// The names in the live list, in order.
QStringList liveNames();

// Documents: emptied, and its files read and written.
void clearDocuments();
QString documentsPath(const QString &fileName);
std::optional<QByteArray> readDocuments(const QString &fileName);
void writeDocuments(const QString &fileName, const QByteArray &bytes);

// A small JPEG picture of one colour.
QByteArray jpeg(const QColor &colour);

} // namespace promofixtures
