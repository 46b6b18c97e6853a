#pragma once

#include <cstdint>

// One entry of an item bar, kept by callers in static tables and copied by value: the key of
// its title in the string table, the file name of its icon, and the caller's tag, handed back
// on every click (511 marks an entry that QKTabBar::selectItemSpec passes over).
struct QKItemInfo {
    char title[64];
    char icon[64];
    int64_t tag;
};

// Copies one entry; texts that fill their field without an end are cut to 63 characters.
QKItemInfo copyItemInfo(const QKItemInfo &source);
