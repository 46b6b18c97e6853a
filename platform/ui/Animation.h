#pragma once

#include <QPointer>
#include <QRect>
#include <QTransform>
#include <QVariant>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

// One change an animation makes: a value carried from `from` to `to` and handed to `apply`
// at every step. The change stops when `guard` is destroyed.
struct AnimationChange {
    QPointer<QObject> guard;
    QVariant from;
    QVariant to;
    std::function<void(const QVariant &)> apply;

    static AnimationChange frame(QWidget *widget, const QRect &frame);
    static AnimationChange alpha(QWidget *widget, double alpha);
    // A transform of a view that draws itself through one (see ImageView::setTransform).
    static AnimationChange transform(QObject *guard, const QTransform &from, const QTransform &to,
        std::function<void(const QTransform &)> apply);
};

// Animations of views over a duration, with a completion. When animations are instant (the
// REELHUE_ANIMATIONS=instant environment, or setInstant), or the duration is 0, the changes
// take their end values and the completion runs before animate() returns. Main thread only.
class Animation {
public:
    // How the changes pace themselves between their ends.
    enum class Curve { EaseInOut, EaseIn, EaseOut };

    static bool isInstant();
    static void setInstant(bool instant);

    // `completion` gets true when the changes reached their end, false when a guard went away.
    static void animate(double seconds, std::vector<AnimationChange> changes,
        std::function<void(bool finished)> completion = {}, Curve curve = Curve::EaseInOut);
};

} // namespace ui
