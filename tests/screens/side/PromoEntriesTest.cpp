/*
 * Tests promoEntries, which turns a "poplist" JSON array into GGITEM records while leaving out the
 * given store identifiers. It also tests promoInteger, which reads loose integers from JSON
 * values. An entry that breaks a length, identifier or icon rule is dropped alone. A text member
 * of the wrong type, or an element that is not an object, makes promoEntries return no value
 * instead of a shorter list.
 */
#include "screens/side/PromoEntries.h"
#include "PromoFixtures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using promofixtures::entry;

namespace {

// Only exact matches are left out, so an identifier that merely starts with one of these still
// comes in.
const QStringList kExcluded{QStringLiteral("1490000001"), QStringLiteral("1490000002")};

// Both helpers take the object by value, so the fixture entry is changed only in a copy.
QJsonObject with(QJsonObject object, const QString &key, const QJsonValue &value)
{
    object.insert(key, value);
    return object;
}

QJsonObject without(QJsonObject object, const QString &key)
{
    object.remove(key);
    return object;
}

// Reads each record's name field back, in list order.
QStringList names(const std::vector<GGITEM> &items)
{
    QStringList list;
    for (const GGITEM &item : items)
        list.append(ggitemField(item.name));
    return list;
}

} // namespace

TEST(PromoEntries, TheFilterKeepsWhatFitsItsLimits)
{
    struct Case {
        const char *label;
        QJsonArray poplist;
        QStringList kept;
    };
    const QString n60(60, QLatin1Char('n'));
    const QString n61(61, QLatin1Char('n'));
    // Traced limits: names up to 60 characters, descriptions up to 120, aid and icon up to 60. An
    // icon containing "..", "/" or "\\", or an empty icon, drops its entry, while dots and spaces
    // alone pass. isfav of 1 or "2" marks a favourite, 0, "no" and true do not, and the last kept
    // favourite moves to the front.
    const Case cases[] = {
        {"a name of 60 stays, 61 goes", {entry(n60), entry(n61), entry("after")}, {n60, "after"}},
        {"a description of 120 stays, 121 goes",
            {entry("d120", "1", "i", QString(120, 'd')),
                entry("d121", "2", "i", QString(121, 'd'))},
            {"d120"}},
        {"aid and icon of 61 go",
            {entry("long aid", QString(61, '1')), entry("long icon", "2", QString(61, 'i')),
                entry("fine")},
            {"fine"}},
        {"an element missing a text is skipped",
            {without(entry("no desc"), "desc"), without(entry("no aid"), "aid"), entry("whole")},
            {"whole"}},
        {"the excluded store identifiers never come in",
            {entry("ours", "1490000001"), entry("sister", "1490000002"),
                entry("other", "14900000011")},
            {"other"}},
        {"icon names that could leave the folder drop their entry",
            {entry("up", "1", "../x"), entry("slash", "2", "a/b"), entry("back", "3", "a\\b"),
                entry("dots", "4", "x..y"), entry("empty", "5", ""), entry("plain", "6", "a.b c")},
            {"plain"}},
        {"without isfav the order stays", {entry("a"), entry("b"), entry("c")}, {"a", "b", "c"}},
        {"the last of two favourites leads, the rest keep their order",
            {entry("a"), with(entry("b"), "isfav", 1), entry("c"), with(entry("d"), "isfav", "2"),
                entry("e")},
            {"d", "a", "b", "c", "e"}},
        {"a favourite that is filtered out features nothing",
            {entry("a"), with(entry(n61), "isfav", 1), entry("c")}, {"a", "c"}},
        {"isfav of zero, text or true features nothing",
            {entry("a"), with(entry("b"), "isfav", 0), with(entry("c"), "isfav", "no"),
                with(entry("d"), "isfav", true)},
            {"a", "b", "c", "d"}},
    };
    for (const Case &c : cases) {
        // In every case here the result has a value; dropping entries alone never empties the
        // optional.
        const auto kept = promoEntries(c.poplist, kExcluded);
        ASSERT_TRUE(kept.has_value()) << c.label;
        EXPECT_EQ(names(*kept), c.kept) << c.label;
    }
}

TEST(PromoEntries, ATextOfTheWrongTypeDropsTheWholeList)
{
    const QJsonValue wrong[] = {QJsonValue(42), QJsonValue(QJsonArray{"x"}),
        QJsonValue(QJsonObject{{"x", 1}}), QJsonValue(QJsonValue::Null), QJsonValue(true)};
    // Each of the five wrong types in each of the four text members refuses the list, even with
    // good entries on both sides.
    for (const char *key : {"aid", "icon", "name", "desc"}) {
        for (const QJsonValue &value : wrong) {
            const QJsonArray poplist{entry("good"), with(entry("bad"), key, value), entry("later")};
            EXPECT_FALSE(promoEntries(poplist, kExcluded).has_value())
                << key << " = " << QJsonDocument(QJsonArray{value}).toJson().toStdString();
        }
    }
    // A bare number as a list element also refuses the list.
    EXPECT_FALSE(promoEntries(QJsonArray{entry("good"), 7}, kExcluded).has_value());
}

TEST(PromoEntries, TextsAreCopiedIntoTheirFields)
{
    const auto kept = promoEntries(
        {entry(QString::fromUtf8("Caf\xC3\xA9"), "555", "cafe_icon", "Best coffee")}, kExcluded);
    ASSERT_TRUE(kept && kept->size() == 1);
    const GGITEM &item = kept->front();
    EXPECT_EQ(ggitemField(item.name), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_EQ(ggitemField(item.aid), QStringLiteral("555"));
    EXPECT_EQ(ggitemField(item.icon), QStringLiteral("cafe_icon"));
    EXPECT_EQ(ggitemField(item.desc), QStringLiteral("Best coffee"));
}

TEST(PromoEntries, IntegersComeFromNumbersAndDigits)
{
    struct Case {
        QJsonValue value;
        int integer;
    };
    // Numbers truncate toward zero (8.9 gives 8). Strings skip leading spaces, take one sign and
    // stop at the first non-digit, so " 12abc" gives 12. Any other type, or no digits, gives 0.
    // Values beyond int clamp to 2147483647.
    const Case cases[] = {
        {8, 8},
        {8.9, 8},
        {-3, -3},
        {"12", 12},
        {" 12abc", 12},
        {"-7", -7},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {true, 0},
        {QJsonValue::Null, 0},
        {QJsonArray{1}, 0},
        {QJsonValue::Undefined, 0},
        {1e12, 2147483647},
        {"99999999999", 2147483647},
    };
    for (const Case &c : cases)
        EXPECT_EQ(promoInteger(c.value), c.integer)
            << QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString();
}
