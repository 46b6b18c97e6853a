#pragma once

#include <QString>

#include <vector>

// One entry of the main screen's share sheet.
struct ShareSheetItem {
    QString title; // as shown, already through the string table where it is translated
    QString icon; // resource picture name
};

// The share sheet's six targets in order: Vine (WeChat for Simplified Chinese), Instagram,
// Facebook, Email, Photos and More.
std::vector<ShareSheetItem> shareSheetItems(bool simplifiedChinese);

// Whether the user's first preferred language is Simplified Chinese ("zh-Hans...").
bool prefersSimplifiedChinese();
