/*
 * Builds the JSON entries and documents the cross-promotion tests give to PromoList, reads its
 * live list back, and reads and writes files in the app's documents directory. clearDocuments
 * empties that directory between cases so cached documents and downloaded icons do not carry over.
 */
#include "PromoFixtures.h"

#include "editor/AppDelegate.h"
#include "platform/core/Paths.h"
#include "screens/side/PromoBuiltins.h"
#include "screens/side/PromoList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>

namespace promofixtures {

QStringList builtinNames()
{
    QStringList names;
    for (const GGITEM &item : promoBuiltinItems())
        names.append(ggitemField(item.name));
    return names;
}

QJsonObject entry(const QString &name, const QString &aid, const QString &icon, const QString &desc)
{
    return {{"aid", aid}, {"icon", icon}, {"name", name}, {"desc", desc}};
}

QJsonArray entries(int count, const QString &prefix)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(entry(prefix + QString::number(i), QString::number(3000 + i)));
    return list;
}

QByteArray document(int verbegin, const QJsonArray &poplist, std::optional<int> flags)
{
    // verend must hold "goend"; the launch tests show that a document without it is ignored whole.
    QJsonObject top{{"verbegin", verbegin}, {"verend", "goend"}, {"poplist", poplist}};
    // The flags word goes under AppDelegate::kAppStoreId; std::nullopt leaves that member out.
    if (flags)
        top.insert(AppDelegate::kAppStoreId, *flags);
    return QJsonDocument(top).toJson();
}

QStringList liveNames()
{
    // Static, sized to PromoList::kMaxItems; PromoList::ggitem fills it and returns how many
    // records are live.
    static GGITEM items[PromoList::kMaxItems];
    const int count = PromoList::ggitem(items);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(ggitemField(items[i].name));
    return names;
}

void clearDocuments()
{
    QDir documents(core::documentsDirectory());
    // The directory is removed whole and then recreated, so the next case starts from an empty but
    // existing Documents.
    documents.removeRecursively();
    QDir().mkpath(documents.path());
}

QString documentsPath(const QString &fileName)
{
    return QDir(core::documentsDirectory()).filePath(fileName);
}

std::optional<QByteArray> readDocuments(const QString &fileName)
{
    QFile file(documentsPath(fileName));
    // A missing or unreadable file gives nullopt, which the tests use to show that nothing was
    // cached.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void writeDocuments(const QString &fileName, const QByteArray &bytes)
{
    QFile file(documentsPath(fileName));
    // A failure to open is silently ignored.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray jpeg(const QColor &colour)
{
    // 24×24 pixels of one colour, encoded as JPEG in memory for the loopback server.
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace promofixtures
