/*
 * Tests Animation::animate and the alpha helpers. In the default instant mode every change is
 * applied and the completion gets true before animate returns. While a RealAnimations object
 * lives, the changes run over time, a transform reaches its end value through its setter, and the
 * completion gets false if a target is deleted first.
 */
#include "platform/ui/Animation.h"
#include "RealAnimations.h"
#include "platform/ui/Alpha.h"
#include "tests/TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace ui;

TEST(Animation, InstantSwitchComesFromTheEnvironment)
{
    // The test environment asks for instant animations.
    EXPECT_TRUE(Animation::isInstant());
}

TEST(Animation, InstantAnimationEndsBeforeReturning)
{
    QWidget widget;
    widget.setGeometry(0, 0, 10, 10);
    bool finished = false;
    Animation::animate(0.3,
        {AnimationChange::frame(&widget, QRect(5, 6, 20, 30)),
            AnimationChange::alpha(&widget, 0.5)},
        [&](bool done) { finished = done; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(widget.geometry(), QRect(5, 6, 20, 30));
    EXPECT_DOUBLE_EQ(alpha(&widget), 0.5);
}

TEST(Animation, RealAnimationReachesItsEndAndThenCompletes)
{
    RealAnimations real;
    QWidget widget;
    widget.setGeometry(0, 0, 10, 10);
    QTransform transform;
    bool finished = false;
    Animation::animate(0.05,
        {AnimationChange::frame(&widget, QRect(100, 0, 10, 10)),
            AnimationChange::transform(&widget, QTransform(), QTransform().rotate(90),
                [&](const QTransform &t) { transform = t; })},
        [&](bool done) { finished = done; });
    // While real animations are on, animate returns before anything has finished.
    EXPECT_FALSE(finished);
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return finished; }));
    EXPECT_EQ(widget.geometry(), QRect(100, 0, 10, 10));
    // A 90° rotation has m12 = sin 90° = 1, which shows the setter received the end transform.
    EXPECT_NEAR(transform.m12(), 1.0, 1e-9);
}

TEST(Animation, CompletionSaysWhenATargetWentAway)
{
    RealAnimations real;
    auto *widget = new QWidget;
    std::optional<bool> finished;
    Animation::animate(
        0.05, {AnimationChange::alpha(widget, 0)}, [&](bool done) { finished = done; });
    // The target is deleted before the animation can run.
    delete widget;
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return finished.has_value(); }));
    EXPECT_FALSE(*finished);
}

TEST(Alpha, FullAlphaRemovesTheEffect)
{
    QWidget widget;
    setAlpha(&widget, 0.25);
    EXPECT_NE(widget.graphicsEffect(), nullptr);
    // Values above 1 count as full alpha, so the effect is removed and alpha reads 1.0.
    setAlpha(&widget, 3);
    EXPECT_EQ(widget.graphicsEffect(), nullptr);
    EXPECT_DOUBLE_EQ(alpha(&widget), 1.0);
}
