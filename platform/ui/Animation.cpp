/*
 * Animation::animate either sets each change's end value at once and reports true (in instant mode
 * or for a non-positive duration), or runs all changes together in one parallel group. Each
 * AnimationChange carries a guard object, start and end values and a setter. A change whose guard
 * is gone is skipped, and completion gets false if any guard vanished during the run. Instant mode
 * comes from setInstant(), or else from REELHUE_ANIMATIONS being "instant".
 */
#include "platform/ui/Animation.h"

#include "platform/ui/Alpha.h"

#include <QParallelAnimationGroup>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <optional>

namespace ui {

namespace {

// Once setInstant() has been called, the environment variable is no longer read.
std::optional<bool> &instantOverride()
{
    static std::optional<bool> value;
    return value;
}

// Each of the nine matrix entries is mixed linearly. For example, halfway between scale 1 and
// scale 3, m11 is 2.
QVariant interpolateTransform(const QTransform &from, const QTransform &to, qreal progress)
{
    auto mix = [progress](qreal a, qreal b) { return a + (b - a) * progress; };
    return QTransform(mix(from.m11(), to.m11()), mix(from.m12(), to.m12()),
        mix(from.m13(), to.m13()), mix(from.m21(), to.m21()), mix(from.m22(), to.m22()),
        mix(from.m23(), to.m23()), mix(from.m31(), to.m31()), mix(from.m32(), to.m32()),
        mix(from.m33(), to.m33()));
}

void applyEnds(const std::vector<AnimationChange> &changes)
{
    for (const AnimationChange &change : changes) {
        if (change.guard)
            change.apply(change.to);
    }
}

QEasingCurve easing(Animation::Curve curve)
{
    switch (curve) {
    case Animation::Curve::EaseIn:
        return QEasingCurve::InQuad;
    case Animation::Curve::EaseOut:
        return QEasingCurve::OutQuad;
    case Animation::Curve::EaseInOut:
        break;
    }
    return QEasingCurve::InOutQuad;
}

void start(double seconds, std::vector<AnimationChange> changes,
    std::function<void(bool)> completion, Animation::Curve curve)
{
    auto *group = new QParallelAnimationGroup;
    auto guards = std::make_shared<std::vector<QPointer<QObject>>>();
    for (AnimationChange &change : changes) {
        if (!change.guard)
            continue;
        auto *step = new QVariantAnimation(group);
        // Seconds become whole milliseconds, cut off: 0.25 gives 250 ms, and 0.0004 gives 0 ms.
        step->setDuration(int(seconds * 1000));
        step->setEasingCurve(easing(curve));
        step->setStartValue(change.from);
        step->setEndValue(change.to);
        QPointer<QObject> guard = change.guard;
        guards->push_back(guard);
        QObject::connect(step, &QVariantAnimation::valueChanged, group,
            [guard, apply = change.apply](const QVariant &value) {
                if (guard)
                    apply(value);
            });
        group->addAnimation(step);
    }
    // The guards are shared with this handler, so it can check after the loop whether any guarded
    // object was destroyed before the end.
    QObject::connect(group, &QAbstractAnimation::finished, group, [guards, completion] {
        bool finished = true;
        for (const auto &guard : *guards)
            finished = finished && !guard.isNull();
        if (completion)
            completion(finished);
    });
    // DeleteWhenStopped frees the group and its steps once it finishes.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

AnimationChange AnimationChange::frame(QWidget *widget, const QRect &frame)
{
    // The start value is the geometry when the change is made, not when the animation starts.
    return {widget, widget->geometry(), frame,
        [widget](const QVariant &value) { widget->setGeometry(value.toRect()); }};
}

AnimationChange AnimationChange::alpha(QWidget *widget, double alpha)
{
    return {widget, ui::alpha(widget), alpha,
        [widget](const QVariant &value) { setAlpha(widget, value.toDouble()); }};
}

AnimationChange AnimationChange::transform(QObject *guard, const QTransform &from,
    const QTransform &to, std::function<void(const QTransform &)> apply)
{
    // The QTransform interpolator is registered once, before the first transform animation,
    // because QVariantAnimation cannot interpolate that type without one.
    static const bool registered = [] {
        qRegisterAnimationInterpolator<QTransform>(interpolateTransform);
        return true;
    }();
    Q_UNUSED(registered);
    return {guard, from, to,
        [apply = std::move(apply)](const QVariant &value) { apply(value.value<QTransform>()); }};
}

bool Animation::isInstant()
{
    if (instantOverride())
        return *instantOverride();
    return qEnvironmentVariable("REELHUE_ANIMATIONS") == QLatin1String("instant");
}

void Animation::setInstant(bool instant)
{
    instantOverride() = instant;
}

void Animation::animate(double seconds, std::vector<AnimationChange> changes,
    std::function<void(bool)> completion, Curve curve)
{
    // The completion still runs synchronously with true, after the end values are applied.
    if (isInstant() || seconds <= 0) {
        applyEnds(changes);
        if (completion)
            completion(true);
        return;
    }
    start(seconds, std::move(changes), std::move(completion), curve);
}

} // namespace ui
