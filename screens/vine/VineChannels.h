#pragma once

#include <string>

// The service's channels: the picker's names and the identifiers the client sends.

// The channel a picker index stands for: indexes above the table count as 0 (no channel).
int vineChannelIndex(int index);

// The identifier the service used for a channel when the client was made.
std::string vineBuiltInChannelId(int index);

// The identifier of the channel at `index` in a "/channels/featured" reply: the "channelId" of
// the first record of data.records whose "channel" is the channel's name, as decimal text.
// Falls back to the built-in identifier when the reply is unreadable, has no such record, or
// gives an identifier longer than 59 characters.
std::string vineChannelIdFromReply(const std::string &reply, int index);
