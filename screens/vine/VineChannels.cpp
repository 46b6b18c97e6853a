/*
 * Maps picker indexes to a fixed table of channel names and identifiers. It also reads a channel's
 * identifier out of a featured-channels reply, and falls back to the table whenever the reply
 * gives no usable identifier.
 */
#include "screens/vine/VineChannels.h"

#include "screens/vine/VineClient.h"

#include "platform/core/ConsoleLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <array>

namespace {

struct Channel {
    const char *name;
    const char *identifier;
};

// Row 0 stands for no channel, and the picker lists the rows in this order.
constexpr std::array<Channel, 15> kChannels{{
    {"Category", "0"},
    {"Animals", "17"},
    {"Art", "2"},
    {"Comedy", "1"},
    {"Sports", "9"},
    {"Music & Dance", "11"},
    {"OMG", "1231421516693540864"},
    {"Style", "12"},
    {"Family", "7"},
    {"DIY", "1070175184667013120"},
    {"Food", "10"},
    {"News", "14"},
    {"Science & Tech", "1070175340166619136"},
    {"Places", "5"},
    {"The Zone", "1230642277912018944"},
}};

constexpr std::size_t kChannelIdLimit = 59;

// A JSON number as decimal text. Identifiers are 64-bit integers, which a double would round,
// so integers are written from their exact value.
std::string decimalText(const QJsonValue &value)
{
    // Both readings give 17 for the number 17, which is written as "17". A value that is not a
    // number reads as 0 both ways and gives "0". A fraction fails the comparison and is written
    // rounded, with no decimals.
    const double number = value.toDouble();
    const qint64 integer = value.toInteger();
    if (double(integer) == number)
        return QByteArray::number(integer).toStdString();
    return QByteArray::number(number, 'f', 0).toStdString();
}

} // namespace

int vineChannelCount()
{
    return int(kChannels.size());
}

const char *vineChannelName(int index)
{
    return index >= 0 && index < vineChannelCount() ? kChannels[std::size_t(index)].name : "";
}

int vineChannelIndex(int index)
{
    // Negative indexes also fall to 0.
    return index >= 0 && index < vineChannelCount() ? index : 0;
}

std::string vineBuiltInChannelId(int index)
{
    return kChannels[std::size_t(vineChannelIndex(index))].identifier;
}

std::string vineChannelIdFromReply(const std::string &reply, int index)
{
    QJsonParseError error;
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromStdString(reply), &error);
    if (error.error != QJsonParseError::NoError) {
        core::consoleLog(QStringLiteral("json parse failed \r\n"));
        return vineBuiltInChannelId(index);
    }
    // The name comes from the clamped index, so an index out of range searches for row 0's name.
    const QString name = QString::fromUtf8(vineChannelName(vineChannelIndex(index)));
    // A missing "data" or "records" gives an empty array, and the loop then ends at once in the
    // fallback.
    const QJsonArray records
        = document.object().value("data").toObject().value("records").toArray();
    for (const QJsonValue &record : records) {
        if (record.toObject().value("channel").toString() != name)
            continue;
        const std::string identifier = decimalText(record.toObject().value("channelId"));
        if (identifier.size() <= kChannelIdLimit)
            return identifier;
        core::consoleLog(QStringLiteral("find id"));
        // Only the first record with a matching name is tried; if its identifier is too long, the
        // built-in one is used.
        break;
    }
    return vineBuiltInChannelId(index);
}
