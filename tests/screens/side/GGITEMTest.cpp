/*
 * Checks that writing a string into a GGITEM text field keeps only whole UTF-8 characters, ends
 * with a NUL and clears the rest of the field, and that reading the field back gives the kept
 * prefix. Each case first fills the whole item with 0x7f, so uncleared bytes and writes past the
 * field both show up.
 */
#include "screens/side/GGITEM.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct FieldCase {
    const char *label;
    QString text;
    QString kept; // what reads back from a 64-byte field
};

// Valid UTF-8 that ends on a whole character, with every byte after the NUL cleared.
void expectCleanField(const char (&field)[64], const char *label)
{
    // strlen stops at the first NUL; a length of 64 would mean the field holds no NUL at all.
    const std::size_t length = std::strlen(field);
    ASSERT_LT(length, 64u) << label;
    const QByteArray bytes(field, qsizetype(length));
    // Invalid or cut-off UTF-8 turns into replacement characters in QString, so the round trip
    // would no longer match the stored bytes.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << label;
    for (std::size_t i = length; i < 64; ++i)
        EXPECT_EQ(field[i], 0) << label << " byte " << i;
}

} // namespace

TEST(GGITEM, AFieldKeepsTheWholeCharactersThatFit)
{
    const QString sixtyHan(60, QChar(0x4E2D)); // three bytes each in UTF-8
    const QString accented = QString(31, QChar(0xE9)) + QChar(0xE9); // two bytes each
    const QString emoji
        = QString(QStringLiteral("ab")) + QString::fromUtf8("\xF0\x9F\x8E\xAC").repeated(16);
    // The 64-byte field has 63 usable bytes. 60 three-byte characters are 180 bytes, so 21 fit in
    // 63 bytes. 32 two-byte characters need 64 bytes, so 31 fit in 62. The two letters plus 16
    // four-byte characters are 66 bytes, so the letters and 15 characters fit in 62.
    const FieldCase cases[] = {
        {"short ascii", QStringLiteral("Loopcast"), QStringLiteral("Loopcast")},
        {"63 ascii bytes fit", QString(63, QLatin1Char('a')), QString(63, QLatin1Char('a'))},
        {"64 ascii bytes lose one", QString(64, QLatin1Char('a')), QString(63, QLatin1Char('a'))},
        {"60 han characters keep 21", sixtyHan, QString(21, QChar(0x4E2D))},
        {"two-byte characters stop before the split one", accented, QString(31, QChar(0xE9))},
        {"four-byte characters stop before the split one", emoji,
            QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x8E\xAC").repeated(15)},
        {"empty", QString(), QString()},
    };
    for (const FieldCase &c : cases) {
        GGITEM item;
        // 0x7f marks bytes the setter never touched, including the first byte of aid right after
        // name.
        std::memset(&item, 0x7f, sizeof item);
        ggitemSetField(item.name, c.text);
        expectCleanField(item.name, c.label);
        EXPECT_EQ(ggitemField(item.name), c.kept) << c.label;
        // The neighbouring field is untouched.
        EXPECT_EQ(item.aid[0], 0x7f) << c.label;
    }
}

TEST(GGITEM, TheDescriptionFieldHoldsTwiceAsMuch)
{
    GGITEM item;
    // 130 bytes go into the larger description field, and 127 are kept before its NUL.
    ggitemSetField(item.desc, QString(130, QLatin1Char('d')));
    EXPECT_EQ(ggitemField(item.desc), QString(127, QLatin1Char('d')));
}
