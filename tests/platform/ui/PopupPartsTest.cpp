/*
 * Checks four small view helpers: tag lookup in a widget tree, a drop shadow that tracks and dies
 * with its caster, a dimming overlay that fills its parent yet passes taps to what lies beneath,
 * and a rounded-corner mask that is rebuilt as its view resizes.
 */
#include "platform/ui/Alpha.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/DropShadow.h"
#include "platform/ui/RoundedClip.h"
#include "platform/ui/ViewTag.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ui;

TEST(ViewTag, TheFirstTaggedViewIsFoundDepthFirst)
{
    QWidget root;
    auto *first = new QWidget(&root);
    auto *inner = new QWidget(first);
    auto *second = new QWidget(&root);
    setTag(inner, 7);
    setTag(second, 7);
    setTag(first, 3);
    // The search is depth-first and includes the root. So inner, a child of first, wins over the
    // later sibling second although both carry 7, and searching from second returns second itself.
    EXPECT_EQ(viewWithTag(&root, 7), inner);
    EXPECT_EQ(viewWithTag(&root, 3), first);
    EXPECT_EQ(viewWithTag(second, 7), second);
    // An unmatched tag or a null root gives nullptr, and a widget never tagged reports 0.
    EXPECT_EQ(viewWithTag(&root, 9), nullptr);
    EXPECT_EQ(viewWithTag(nullptr, 7), nullptr);
    EXPECT_EQ(tag(&root), 0);
}

TEST(DropShadow, TheShadowFollowsItsCaster)
{
    QWidget parent;
    parent.resize(300, 300);
    auto *caster = new QWidget(&parent);
    caster->setGeometry(50, 60, 100, 40);
    // On a caster at (50, 60, 100, 40), offset (5, 5) moves the rect to (55, 65, 100, 40). Radius
    // 5 then grows it by 5 on every side, to (50, 60, 110, 50).
    auto *shadow = new DropShadow(caster, QPointF(5, 5), 5, 0.5);
    parent.show();
    // Shifted by the offset and widened by the radius, just below the caster.
    EXPECT_EQ(shadow->geometry(), QRect(50, 60, 100, 40).translated(5, 5).adjusted(-5, -5, 5, 5));
    EXPECT_TRUE(shadow->isVisible());
    // The shadow sits directly before its caster among the parent's children, so it is painted
    // underneath the caster.
    EXPECT_EQ(parent.children().indexOf(shadow) + 1, parent.children().indexOf(caster));
    caster->setGeometry(10, 20, 30, 40);
    EXPECT_EQ(shadow->geometry(), QRect(10, 20, 30, 40).translated(5, 5).adjusted(-5, -5, 5, 5));
    caster->hide();
    EXPECT_FALSE(shadow->isVisible());
    caster->show();
    EXPECT_TRUE(shadow->isVisible());
    // The shadow darkens the parent beyond the caster's bottom-right edge.
    const QImage drawn = parent.grab().toImage();
    EXPECT_LT(qGray(drawn.pixel(42, 62)), qGray(drawn.pixel(5, 5)));

    // Deleting the caster must take the shadow with it, so deferred deletes are run before the
    // guarded pointer is checked.
    QPointer<DropShadow> gone = shadow;
    delete caster;
    testsupport::runDeferredDeletes();
    EXPECT_TRUE(gone.isNull());
}

TEST(DimmingView, ItCoversItsParentAndLetsTouchesThrough)
{
    QWidget window;
    window.resize(200, 200);
    auto *button = new QPushButton("under", &window);
    button->setGeometry(50, 50, 100, 40);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    auto *dimming = new DimmingView(&window);
    setAlpha(dimming, 0.5);
    window.show();
    // The overlay covers the whole window and follows it when the window is resized to 300 x 250.
    EXPECT_EQ(dimming->geometry(), window.rect());
    window.resize(300, 250);
    EXPECT_EQ(dimming->geometry(), QRect(0, 0, 300, 250));
    // (100, 70) lies inside the button's rect (50..149, 50..89) and under the half-transparent
    // overlay, yet the click still reaches the button.
    userinput::tapWindow(&window, QPoint(100, 70));
    EXPECT_EQ(clicks, 1);
}

TEST(RoundedClip, CornersAreCutAtEverySize)
{
    QWidget view;
    view.resize(100, 80);
    clipToRoundedBounds(&view, 15);
    view.show();
    // The mask is checked at the first size and again after a resize, so it must be recomputed on
    // every size change. With radius 15, a point just inside each checked corner falls outside,
    // while the centre and the top-edge midpoint stay inside.
    for (QSize size : {QSize(100, 80), QSize(200, 120)}) {
        view.resize(size);
        const QRegion mask = view.mask();
        EXPECT_FALSE(mask.contains(QPoint(1, 1))) << size.width();
        EXPECT_FALSE(mask.contains(QPoint(size.width() - 2, size.height() - 2))) << size.width();
        EXPECT_TRUE(mask.contains(QPoint(size.width() / 2, size.height() / 2))) << size.width();
        EXPECT_TRUE(mask.contains(QPoint(size.width() / 2, 1))) << size.width();
    }
    // A second clip changes the radius rather than stacking.
    clipToRoundedBounds(&view, 2);
    // With radius 2 the point (3, 3) lies past the corner curve, though a radius-15 clip would
    // still cut it.
    EXPECT_TRUE(view.mask().contains(QPoint(3, 3)));
}
