/*
 * Tests the static popup API of GXPopupViewController with the window's root controller as
 * presenter. Presenting puts an overlay over the presenter's outermost view, with a dimming view
 * and the popup card inside it. The popup option sets the dimming, the shadow and where the card
 * rests, and the animation type sets how the card comes in and goes out. A tap outside the card or
 * a dismissal calls the presenter's onCancel. The option and the presented state are held
 * statically, so the fixture's destructor dismisses and puts option 0 back, letting each case
 * start from the default.
 */
#include "platform/ui/Alpha.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/DropShadow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewTag.h"
#include "shared/GXPopupViewController.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/platform/ui/RealAnimations.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using Popups = GXPopupViewController;

// Counts onCancel calls so a case can check that a dismissal reached the presenter exactly once.
class Presenter : public ui::ViewController, public GXPopupPresenter {
public:
    void onCancel(QObject *) override { ++cancels; }
    int cancels = 0;
};

// A 200 x 100 card.
class Card : public ui::ViewController {
protected:
    void loadView() override
    {
        auto *view = new QWidget;
        view->resize(200, 100);
        ui::setBackgroundColor(view, Qt::white);
        setView(view);
    }
};

class GXPopupTest : public ::testing::Test {
protected:
    GXPopupTest()
    {
        presenter = new Presenter;
        window.setRootViewController(presenter);
        window.makeKeyAndVisible();
    }
    ~GXPopupTest() override
    {
        Popups::dismissPopupViewController(presenter);
        Popups::setPopupOption(presenter, 0);
    }

    // Both are found by tag under the presenter's view and are null while no popup is up.
    QWidget *overlay() const { return ui::viewWithTag(presenter->view(), Popups::kOverlayViewTag); }
    QWidget *dimming() const { return ui::viewWithTag(overlay(), Popups::kBackgroundViewTag); }

    ui::PhoneWindow window;
    Presenter *presenter = nullptr;
    // A card that lives for the whole case, for cases that present only once.
    Card card;
};

// The window is 375 x 667, the card 200 x 100: centred at (87, 283).
const QPoint kCentre(87, 283);

} // namespace

TEST_F(GXPopupTest, TheOptionDecidesDimmingShadowAndRestingPlace)
{
    struct Case {
        int option;
        double dim;
        bool shadow;
        QPoint rest;
    };
    // Option 0 dims to 0.5 with a shadow at the centre; option 1 neither dims nor shadows and
    // rests at the bottom, 667 − 100 = 567; option 2 dims to 0.9 with no shadow at the centre.
    const Case cases[] = {
        {0, 0.5, true, kCentre},
        {1, 0.0, false, QPoint(87, 567)},
        {2, 0.9, false, kCentre},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        Card shown;
        Popups::setPopupOption(presenter, c.option);
        // Setting 7 right after a valid option shows that an unknown value leaves the previous
        // option in force.
        Popups::setPopupOption(presenter, 7); // not an option: changes nothing
        // Without RealAnimations the card is checked at its resting place right after presenting.
        Popups::presentPopupViewController_animationType(presenter, &shown, Popups::SlideBottomTop);
        ASSERT_NE(overlay(), nullptr);
        EXPECT_EQ(overlay()->geometry(), presenter->view()->rect());
        // Presenting tags the presenter's view as the source and the card's view as the popup.
        EXPECT_EQ(ui::tag(presenter->view()), Popups::kSourceViewTag);
        EXPECT_EQ(ui::tag(shown.view()), Popups::kPopupViewTag);
        EXPECT_EQ(shown.view()->parentWidget(), overlay());
        EXPECT_EQ(shown.view()->pos(), c.rest);
        EXPECT_NEAR(ui::alpha(dimming()), c.dim, 1e-6);
        EXPECT_EQ(!overlay()->findChildren<ui::DropShadow *>().isEmpty(), c.shadow);
        EXPECT_TRUE(userinput::reachable(shown.view()));

        const int cancels = presenter->cancels;
        QPointer<QWidget> gone = overlay();
        Popups::dismissPopupViewController(presenter);
        EXPECT_EQ(presenter->cancels, cancels + 1);
        // The overlay goes only once deferred deletes run; the card's view survives, taken off the
        // overlay.
        testsupport::runDeferredDeletes();
        EXPECT_TRUE(gone.isNull());
        EXPECT_EQ(shown.view()->parentWidget(), nullptr);
        // Nothing is up any more: a second dismissal does nothing, not even onCancel.
        Popups::dismissPopupViewController(presenter);
        EXPECT_EQ(presenter->cancels, cancels + 1);
    }
}

TEST_F(GXPopupTest, EachTypeComesInAndGoesOutItsOwnWay)
{
    // RealAnimations makes the slides and fades take time, so the start point can be seen before
    // the card reaches the centre.
    RealAnimations real;
    struct Case {
        int type;
        QPoint start; // where it comes from
        QPoint exit; // where a tap outside sends it
        bool fades;
    };
    // Type 1 comes up from the window's bottom (667) and leaves above it at −100, the card's
    // height; type 2 enters from x 375 and leaves at −200, its width; types 3, 5 and 6 use the
    // bottom or the top as their table shows; types 4 and 9 fade in place from alpha 0.
    const Case cases[] = {
        {1, QPoint(87, 667), QPoint(87, -100), false},
        {2, QPoint(375, 283), QPoint(-200, 283), false},
        {3, QPoint(87, 667), QPoint(87, 667), false},
        {5, QPoint(87, -100), QPoint(87, -100), false},
        {6, QPoint(87, -100), QPoint(87, 667), false},
        {4, kCentre, kCentre, true},
        {9, kCentre, kCentre, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        Card shown;
        Popups::presentPopupViewController_animationType(presenter, &shown, c.type);
        QWidget *view = shown.view();
        EXPECT_EQ(view->pos(), c.start);
        if (c.fades) {
            EXPECT_DOUBLE_EQ(ui::alpha(view), 0);
        }
        // The entry is done when the card is centred and opaque and the dimming has reached option
        // 0's 0.5.
        ASSERT_TRUE(testsupport::runEventsUntil([&] {
            return view->pos() == kCentre && ui::alpha(view) == 1 && ui::alpha(dimming()) == 0.5;
        }));

        // A tap beside the card sends it out the way its type says.
        userinput::tapWindow(&window, QPoint(10, 10));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return view->parentWidget() == nullptr; }));
        // After the card is taken off, its last position is where its exit animation ended.
        EXPECT_EQ(view->pos(), c.exit);
        EXPECT_EQ(ui::alpha(view), c.fades ? 0.0 : 1.0);
        EXPECT_FALSE(Popups::isPresented());
        testsupport::runDeferredDeletes();
    }
    // Each tap outside dismissed one card, so onCancel ran once for each case.
    EXPECT_EQ(presenter->cancels, int(std::size(cases)));
}

TEST_F(GXPopupTest, AFadeEndsAtThePopupsOwnAlpha)
{
    ui::setAlpha(card.view(), 0.6);
    Popups::presentPopupViewController_animationType(presenter, &card, Popups::Fade);
    // A fade ends at the alpha the card's view had before presenting, 0.6, not at 1.
    EXPECT_NEAR(ui::alpha(card.view()), 0.6, 1e-6);
    EXPECT_EQ(card.view()->pos(), kCentre);
}

TEST_F(GXPopupTest, ThePopupCoversTheOutermostScreen)
{
    auto *inner = new Presenter;
    auto *navigation = new ui::NavigationController(inner);
    ui::PhoneWindow stacked;
    stacked.setRootViewController(navigation);
    stacked.makeKeyAndVisible();
    // Inside a navigation controller the outermost view is the navigation's own view, so the
    // overlay covers it rather than the inner presenter's view.
    EXPECT_EQ(Popups::topView(inner), navigation->view());
    Popups::presentPopupViewController_animationType(inner, &card, Popups::SlideRightLeft);
    QWidget *cover = ui::viewWithTag(navigation->view(), Popups::kOverlayViewTag);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->geometry(), navigation->view()->rect());
    // The bar is covered too: a tap on it closes the popup instead.
    userinput::tapWindow(&stacked, QPoint(20, 30));
    // The tap outside dismisses at once: onCancel runs and the card is already off the overlay.
    EXPECT_EQ(inner->cancels, 1);
    EXPECT_EQ(card.view()->parentWidget(), nullptr);
}

TEST_F(GXPopupTest, APopupWithItsOwnWayOutIsClosedThatWayByATapOutside)
{
    int closings = 0;
    Popups::setPopupOption(presenter, 2);
    // With a closing callback, a tap outside runs it instead of the plain dismissal; this one
    // dismisses with a slide down and puts option 0 back.
    Popups::presentPopupViewController_animationType(presenter, &card, Popups::SlideBottomTop, [&] {
        ++closings;
        Popups::dismissPopupViewControllerWithanimationTypeSlideTopBottom(presenter);
        Popups::setPopupOption(presenter, 0);
    });
    userinput::tapWindow(&window, QPoint(10, 10));
    // The callback ran once and onCancel still reached the presenter once.
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(presenter->cancels, 1);
    EXPECT_FALSE(Popups::isPresented());
    // Option 0 is back in force: dimming 0.5 with a shadow.
    EXPECT_DOUBLE_EQ(Popups::dimAlpha(), 0.5);
    EXPECT_TRUE(Popups::hasShadow());
    // A tap on the card itself closes nothing.
    Card next;
    Popups::presentPopupViewController_animationType(
        presenter, &next, Popups::Fade, [&] { ++closings; });
    // kCentre + (100, 50) is the middle of the 200 × 100 card, so this tap falls on the card and
    // must close nothing.
    userinput::tapWindow(&window, kCentre + QPoint(100, 50));
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(Popups::isPresented());
}
