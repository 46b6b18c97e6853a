/*
 * Builds the share sheet's six entries and decides whether WeChat replaces Vine.
 * didClickOnImageIndex asks the same question, so the sheet and the tap handler agree on what
 * index 0 means.
 */
#include "editor/ShareSheetItems.h"

#include "platform/core/PreferredLanguages.h"
#include "platform/core/StringTable.h"

std::vector<ShareSheetItem> shareSheetItems(bool simplifiedChinese)
{
    using core::localizedString;
    // Brand names stay as they are; the others are translated.
    ShareSheetItem first = simplifiedChinese
        ? ShareSheetItem{localizedString(QStringLiteral("Wechat")), QStringLiteral("wechat.png")}
        : ShareSheetItem{QStringLiteral("Vine"), QStringLiteral("vine.png")};
    return {
        first,
        {QStringLiteral("Instagram"), QStringLiteral("instagram.png")},
        {localizedString(QStringLiteral("Facebook")), QStringLiteral("facebook.png")},
        {localizedString(QStringLiteral("Email")), QStringLiteral("mail.png")},
        {localizedString(QStringLiteral("Photos")), QStringLiteral("library.png")},
        {localizedString(QStringLiteral("More")), QStringLiteral("more.png")},
    };
}

bool prefersSimplifiedChinese()
{
    const QStringList languages = core::preferredLanguages();
    // Only the first preferred language counts: "zh-Hans-CN" matches, "zh-Hant" does not, and an
    // empty list gives false.
    return !languages.isEmpty() && languages.first().startsWith(QLatin1String("zh-Hans"));
}
