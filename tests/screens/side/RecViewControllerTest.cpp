/*
 * Tests the cross-promotion popup that `PromoPopup::showRec` puts over a presenter. It checks that
 * the first list entry fills the card and the rest fill the table rows, and that every tap opens
 * the right store page. It also checks that the screen keeps its own copy of the list, how the
 * popup dims and closes, its sizes on a phone and a pad, and that long texts end in an ellipsis on
 * four devices. The fixture sets the device and builds a window with a presenter, and it records
 * each URL instead of opening it. Its destructor undoes these steps in reverse order.
 */
#include "screens/side/RecViewController.h"
#include "PromoFixtures.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/DropShadow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/ViewTag.h"
#include "screens/side/HomeViewCell.h"
#include "screens/side/PromoList.h"
#include "screens/side/PromoPopup.h"
#include "shared/GXPopupViewController.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace promofixtures;

namespace {

// The live list as a cached document makes it at launch, with icons the resources hold.
void useList(const QJsonArray &poplist)
{
    // Clearing and resetting first means `loaddefault` reads only the document written here.
    clearDocuments();
    PromoList::resetForLaunch();
    writeDocuments("gift.json", document(1, poplist));
    PromoList::loaddefault();
}

// The first entry becomes the card and the other two become rows 0 and 1. Row Two's empty
// description shows a row without one.
const QJsonArray kThree{entry("Card App", "111", "promo_tonebook", "The featured one"),
    entry("Row One", "222", "promo_stillframe", "First of the rest"),
    entry("Row Two", "333", "promo_slowpan", "")};

// A screen that shows the cross-promotion popup over itself, on a phone or a pad, with the
// store pages it opens recorded.
class RecViewTest : public ::testing::Test {
protected:
    explicit RecViewTest(const char *device = "phone")
        : before(ui::Device::current())
    {
        // The device is set before the window is made, so the window takes that device's size. On
        // a phone, this gives the 375 by 667 used for centring below.
        ui::Device::setCurrent(*ui::Device::named(QString::fromLatin1(device)));
        window.emplace();
        presenter = new ui::ViewController;
        window->setRootViewController(presenter);
        window->makeKeyAndVisible();
        // Returning true reports each URL as opened, and the URL is kept in `opened` for the test
        // to compare.
        ui::UrlOpener::setOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    // The popup is dismissed and its deferred deletes are run while the window still exists. Only
    // then are the window dropped and the device put back.
    ~RecViewTest() override
    {
        PromoPopup::disRec();
        testsupport::runDeferredDeletes();
        ui::UrlOpener::setOpener({});
        window.reset();
        ui::Device::setCurrent(before);
    }

    RecViewController *show()
    {
        PromoPopup::showRec(presenter);
        // Null when `showRec` put up no screen.
        return PromoPopup::recScreen();
    }

    static HomeViewCell *row(RecViewController *screen, int r)
    {
        // Rows live in section 0. The cast assumes that every row cell is a `HomeViewCell`.
        return static_cast<HomeViewCell *>(screen->tableView()->cellForRow({0, r}));
    }

    ui::Device before;
    std::optional<ui::PhoneWindow> window;
    ui::ViewController *presenter = nullptr;
    QList<QUrl> opened;
};

class RecViewPadTest : public RecViewTest {
protected:
    RecViewPadTest()
        : RecViewTest("pad")
    {
    }
};

QUrl storePage(const char *id)
{
    return QUrl(QStringLiteral("https://apps.apple.com/app/id") + id);
}

} // namespace

TEST_F(RecViewTest, TheCardAndTheRowsComeFromTheList)
{
    useList(kThree);
    RecViewController *screen = show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(PromoPopup::recView(), presenter);
    EXPECT_EQ(screen->topt()->text(), QStringLiteral("Card App"));
    EXPECT_EQ(screen->topt2()->text(), QStringLiteral("The featured one"));
    EXPECT_FALSE(screen->topimage()->image().isNull());
    // No backdrop of its own: the built-in one.
    EXPECT_FALSE(screen->backdropView()->image().isNull());
    EXPECT_EQ(screen->btn()->title(), QStringLiteral("Download for Free"));
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(row(screen, 0)->text1()->text(), QStringLiteral("Row One"));
    EXPECT_EQ(row(screen, 0)->text2()->text(), QStringLiteral("First of the rest"));
    EXPECT_EQ(row(screen, 1)->text1()->text(), QStringLiteral("Row Two"));
    EXPECT_EQ(row(screen, 1)->btn()->title(), QStringLiteral("View"));
    EXPECT_FALSE(row(screen, 1)->headerImageView()->image().isNull());
    EXPECT_TRUE(testsupport::saveScreenshot(&*window, "cross-promotion.png"));

    // The row's button, the row itself and the card's button each open their app's page.
    ASSERT_TRUE(userinput::tap(row(screen, 0)->btn()));
    // The tap lands at (100, 30) inside the row, away from its button, so it is the row itself
    // that opens the page.
    ASSERT_TRUE(userinput::tap(row(screen, 0), QPoint(100, 30)));
    ASSERT_TRUE(userinput::tap(screen->btn()));
    // The icon is a card control too.
    userinput::tapWindow(&*window, screen->topimage()->mapTo(&*window, QPoint(36, 36)));
    // One URL per tap, in tap order: the row button and the row give 222, and the card button and
    // the icon give 111.
    EXPECT_EQ(opened,
        QList<QUrl>({storePage("222"), storePage("222"), storePage("111"), storePage("111")}));
    // A tapped row does not stay selected.
    EXPECT_FALSE(row(screen, 0)->isSelected());
}

TEST_F(RecViewTest, TheScreenKeepsTheListItCopied)
{
    useList(kThree);
    RecViewController *screen = show();
    // The list is replaced after the screen was shown. The screen still shows Row One, and row 1
    // still opens 333 from its own copy.
    useList({entry("Replaced", "999"), entry("Also new", "998")});
    EXPECT_EQ(row(screen, 0)->text1()->text(), QStringLiteral("Row One"));
    ASSERT_TRUE(userinput::tap(row(screen, 1)->btn()));
    EXPECT_EQ(opened, QList<QUrl>({storePage("333")}));
    // A tap for a row past the copy does nothing.
    screen->viewclick(2);
    // An index below the first row is ignored just like one past the end.
    screen->viewclick(-1);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(RecViewTest, AListOfOneShowsTheCardAndAnEmptyTable)
{
    useList({entry("Only", "444")});
    RecViewController *screen = show();
    EXPECT_EQ(screen->topt()->text(), QStringLiteral("Only"));
    // A single entry fills only the card, so the table has no rows.
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
    ASSERT_TRUE(userinput::tap(screen->btn()));
    EXPECT_EQ(opened, QList<QUrl>({storePage("444")}));
}

TEST_F(RecViewTest, ThePopupComesUpDarkAndGoesWithItsCloseButton)
{
    useList(kThree);
    RecViewController *screen = show();
    QWidget *view = screen->view();
    // While the popup is up, the dimming is 0.9 and there is no shadow. Closing puts back 0.5 and
    // the shadow.
    EXPECT_NEAR(GXPopupViewController::dimAlpha(), 0.9, 1e-6);
    EXPECT_FALSE(GXPopupViewController::hasShadow());
    QWidget *overlay = ui::viewWithTag(presenter->view(), GXPopupViewController::kOverlayViewTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->findChildren<ui::DropShadow *>().isEmpty());
    // 300 by 460, centred in 375 by 667: x = 75 / 2 = 37 and y = 207 / 2 = 103, with integer
    // division.
    EXPECT_EQ(view->geometry(), QRect((375 - 300) / 2, (667 - 460) / 2, 300, 460));

    // A `QPointer` turns null once the screen is deleted, which shows that closing frees it.
    QPointer<RecViewController> released = screen;
    ASSERT_TRUE(userinput::tap(screen->closeButton()));
    EXPECT_EQ(PromoPopup::recScreen(), nullptr);
    EXPECT_EQ(PromoPopup::recView(), nullptr);
    EXPECT_DOUBLE_EQ(GXPopupViewController::dimAlpha(), 0.5);
    EXPECT_TRUE(GXPopupViewController::hasShadow());
    // The screen is freed by deferred deletion, not at the tap, so the check waits until deferred
    // deletes have run.
    testsupport::runDeferredDeletes();
    testsupport::runDeferredDeletes();
    EXPECT_TRUE(released.isNull());
    EXPECT_EQ(ui::viewWithTag(presenter->view(), GXPopupViewController::kOverlayViewTag), nullptr);
    // A second dismissal finds nothing to do.
    PromoPopup::disRec();
    EXPECT_FALSE(GXPopupViewController::isPresented());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RecViewTest, APhoneHasAShortCardAndRows)
{
    useList(kThree);
    RecViewController *screen = show();
    // On a phone, the card is 200 high and the table starts right under it, with 60-high rows,
    // 48-wide icons and a 16-pixel title.
    EXPECT_EQ(screen->tableView()->geometry().top(), 200);
    EXPECT_EQ(screen->tableView()->rowHeight(), 60);
    EXPECT_EQ(screen->backdropView()->height(), 200);
    EXPECT_EQ(row(screen, 0)->headerImageView()->width(), 48);
    EXPECT_EQ(screen->topt()->font().pixelSize(), 16);
}

TEST_F(RecViewPadTest, APadHasATallCardAndRows)
{
    useList(kThree);
    RecViewController *screen = show();
    // On a pad, the popup is 600 by 860, twice the phone's width. The card grows to 400 and the
    // title to 32, while rows grow one and a half times: 90 high with 72-wide icons.
    EXPECT_EQ(screen->view()->size(), QSize(600, 860));
    EXPECT_EQ(screen->tableView()->geometry().top(), 400);
    EXPECT_EQ(screen->tableView()->rowHeight(), 90);
    EXPECT_EQ(screen->backdropView()->height(), 400);
    EXPECT_EQ(row(screen, 0)->headerImageView()->width(), 72);
    EXPECT_EQ(screen->topt()->font().pixelSize(), 32);
    ASSERT_TRUE(userinput::tap(row(screen, 1)->btn()));
    EXPECT_EQ(opened, QList<QUrl>({storePage("333")}));
}

namespace {

// The parameter is the device name handed to the fixture's constructor, so each instance builds
// its window for that device.
class RecViewOnDevice : public RecViewTest, public ::testing::WithParamInterface<const char *> {
protected:
    RecViewOnDevice()
        : RecViewTest(GetParam())
    {
    }
};

const QString kLongName = QStringLiteral("Slow Motion Video Editor Pro Deluxe Edition");
const QString kLongRowName = QStringLiteral("Still Frame Photo Studio Pro Deluxe Edition");
const QString kLongDescription
    = QStringLiteral("Colour your photos with twelve tools and share them anywhere you like");
// The row description is the card description lengthened, so it is longer than any other text
// here.
const QString kLongRowDescription
    = kLongDescription + QStringLiteral(", then make a film of them with music and titles");

// The ink of `label`'s text in `shot` (the window as drawn): whether any pixel of its rightmost
// column differs from the label's background there, as a glyph sliced at its edge does.
bool inkAtRightEdge(const QImage &shot, ui::Label *label, const QColor &background)
{
    // The label's frame in window coordinates, which is where the grabbed image holds its pixels.
    const QRect frame(label->mapTo(label->window(), QPoint()), label->size());
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        const QColor seen = shot.pixelColor(frame.right(), y);
        // Ink is a summed channel difference above 24. For example, on white, a pixel of (245,
        // 245, 245) gives 30 and counts as ink, while (250, 250, 250) gives 15 and does not.
        if (std::abs(seen.red() - background.red()) + std::abs(seen.green() - background.green())
                + std::abs(seen.blue() - background.blue())
            > 24)
            return true;
    }
    return false;
}

// `label` shows `full` whole where it fits its frame, else a beginning of it ending in an
// ellipsis; what it shows fits its frame. Answers whether it was shortened.
bool expectReadable(ui::Label *label, const QString &full)
{
    SCOPED_TRACE(full.toStdString());
    const QString shown = label->text();
    // The label's own alignment and wrapping are used, so the measurement lays out the text as the
    // label does.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QFontMetricsF metrics(label->font());
    const QRectF room = label->contentsRect();
    const QRectF needed = metrics.boundingRect(room, flags, shown);
    // The half-pixel allowance absorbs the rounding between fractional metrics and whole-pixel
    // frames.
    EXPECT_LE(needed.width(), room.width() + 0.5) << shown.toStdString();
    EXPECT_LE(needed.height(), room.height() + 0.5) << shown.toStdString();
    if (shown == full)
        return false;
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    // Newlines from wrapping become spaces and the ellipsis is chopped off. For example, "Slow
    // Motion…" must give "Slow Motion", which must start the full text.
    EXPECT_TRUE(full.startsWith(QString(shown).replace('\n', ' ').chopped(1)))
        << shown.toStdString();
    const QRectF whole = metrics.boundingRect(room, flags, full);
    // Shortening counts as wrong when the whole text would have fitted in the same room.
    EXPECT_TRUE(whole.width() > room.width() + 0.5 || whole.height() > room.height() + 0.5)
        << shown.toStdString() << " is shortened though the whole text fits";
    return true;
}

} // namespace

// The card's entry and a row's, with names and descriptions longer than their labels.
TEST_P(RecViewOnDevice, TextsThatDoNotFitEndInAnEllipsis)
{
    // The entries are swapped against their constant names: the first entry, which becomes the
    // card, carries the long row texts, and the second becomes row 0.
    useList({entry(kLongRowName, "111", "promo_tonebook", kLongRowDescription),
        entry(kLongName, "222", "promo_stillframe", kLongDescription)});
    RecViewController *screen = show();
    ASSERT_NE(screen, nullptr);
    HomeViewCell *cell = row(screen, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(expectReadable(screen->topt(), kLongRowName));
    EXPECT_TRUE(expectReadable(screen->topt2(), kLongRowDescription));
    EXPECT_TRUE(expectReadable(cell->text1(), kLongName));
    // The result is not checked, since the shorter row description may fit whole on some devices.
    expectReadable(cell->text2(), kLongDescription);
    // On the row's white nothing is sliced at the labels' right edges.
    const QImage shot = window->grab().toImage();
    // The labels sit on white row backgrounds, so white is the colour compared against.
    EXPECT_FALSE(inkAtRightEdge(shot, cell->text1(), Qt::white));
    EXPECT_FALSE(inkAtRightEdge(shot, cell->text2(), Qt::white));
    EXPECT_TRUE(testsupport::saveScreenshot(
        &*window, QStringLiteral("cross-promotion-long-%1.png").arg(GetParam())));
}

// Test names may not hold '-', so "phone-568" becomes "phone_568".
INSTANTIATE_TEST_SUITE_P(Devices, RecViewOnDevice,
    ::testing::Values("phone", "phone-568", "small-phone", "pad"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });
