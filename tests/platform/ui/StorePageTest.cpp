/*
 * Checks that StorePage forms and opens a store URL only for an identifier made of plain digits.
 * The open goes through the replaceable UrlOpener, whose recorded URLs are compared case by case.
 */
#include "platform/ui/StorePage.h"
#include "platform/ui/UrlOpener.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(StorePage, OnlyADigitIdentifierOpensAStorePage)
{
    QList<QUrl> opened;
    UrlOpener::setOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    struct Case {
        const char *id;
        bool opens;
    };
    // Each rejected id must give an invalid url() and reach the opener zero times. These include
    // an empty id, letters, a leading space, path, query, fragment and '@' characters, and
    // non-plain digits.
    const Case cases[] = {
        {"1490000101", true}, {"7", true}, {"", false}, {"12a", false}, {" 12", false},
        {"12/../../evil", false}, {"12?x=1", false}, {"12#frag", false}, {"@evil.example", false},
        {"\xd9\xa1\xd9\xa2", false}, // Arabic-Indic digits
    };
    for (const Case &c : cases) {
        opened.clear();
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(StorePage::open(id), c.opens) << c.id;
        EXPECT_EQ(StorePage::url(id).isValid(), c.opens) << c.id;
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.id;
        if (c.opens) {
            EXPECT_EQ(opened[0], QUrl("https://apps.apple.com/app/id" + id)) << c.id;
            EXPECT_EQ(opened[0].host(), QStringLiteral("apps.apple.com"));
        }
    }
    // An empty opener is restored so the lambda, which refers to this test's local list, cannot be
    // called later.
    UrlOpener::setOpener({});
}
