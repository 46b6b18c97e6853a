/*
 * Finds what a user would see wrong in a window's layout. collect gathers every visible control
 * depth first; placement clips each to the views and window around it; shows hit-tests a grid over
 * that part to skip controls that are hidden or covered. Each control that shows is then checked
 * for being cut off and for titles that do not fit (checkTitles). Finally, shown siblings are
 * compared pairwise by drawnBox for overlaps, and by frame for labels that take their neighbour's
 * touches.
 */
#include "tests/LayoutCheck.h"

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/HorizontalPicker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QWidget>

namespace layoutcheck {
namespace {

// Half a point of slack: frames and text advances are fractional.
constexpr double kSlack = 0.5;
// A title ending in this one character (or, in a picker, starting with it) counts as shortened on
// purpose, so it is not reported as too wide.
const QString kEllipsis = QStringLiteral("…");

// Labels count only when they have text. A HorizontalPicker counts both as a control and, in
// scrolls, as a scrolling view.
bool isControl(const QWidget *widget)
{
    if (qobject_cast<const ui::Control *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const ui::HorizontalPicker *>(widget))
        return true;
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label && !label->text().isEmpty();
}

bool scrolls(const QWidget *widget)
{
    return qobject_cast<const ui::ScrollView *>(widget)
        || qobject_cast<const QAbstractScrollArea *>(widget)
        || qobject_cast<const ui::HorizontalPicker *>(widget);
}

// The name used in every reported line: class name, up to 40 characters of title (segment titles
// joined by '|'), and the frame in window coordinates.
QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *button = qobject_cast<const ui::Button *>(widget))
        text = button->title();
    else if (const auto *segments = qobject_cast<const ui::SegmentedControl *>(widget)) {
        QStringList titles;
        for (int i = 0; i < segments->count(); ++i)
            titles << segments->titleAt(i);
        text = titles.join(QLatin1Char('|'));
    } else if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        text = field->text();
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    const QRect frame(widget->mapTo(widget->window(), QPoint()), widget->size());
    return name
        + QStringLiteral(" at (%1, %2, %3 x %4)")
              .arg(frame.x())
              .arg(frame.y())
              .arg(frame.width())
              .arg(frame.height());
}

QRect windowFrame(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// The widget drawn topmost at `point` of `parent` (itself when no child is drawn there),
// whether or not it takes input.
const QWidget *drawnAt(const QWidget *parent, QPoint point)
{
    // Qt draws later children above earlier ones, so the list is walked from the end and the first
    // child containing the point is the topmost. A point outside a child's mask falls through to
    // the children below it.
    const QObjectList &children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const auto *child = qobject_cast<const QWidget *>(*it);
        if (!child || child->isWindow() || !child->isVisible()
            || !child->geometry().contains(point))
            continue;
        const QPoint local = point - child->pos();
        if (!child->mask().isEmpty() && !child->mask().contains(local))
            continue;
        // Recurses with the point in the child's coordinates, so the deepest drawn widget is
        // returned.
        return drawnAt(child, local);
    }
    return parent;
}

struct Placement {
    QRect shown; // the part inside every view around it and the window
    bool cut = false; // a view around it that does not scroll cuts part of it away
    bool scrolled = false;
};

// Walks outward from the control's parent to its window, intersecting the frame with each one's
// room. cut is set only while no scrolling view has been met, so a control may reach past a scroll
// view and anything around that. The loop breaks at the window so a dialog's parent widgets are
// never counted.
Placement placement(const QWidget *control)
{
    const QWidget *window = control->window();
    const QRect frame = windowFrame(control);
    Placement result{frame};
    for (const QWidget *around = control->parentWidget(); around; around = around->parentWidget()) {
        // The window's own rect, in the same window coordinates as every frame here.
        const QRect room = around == window ? window->rect() : windowFrame(around);
        if (scrolls(around))
            result.scrolled = true;
        else if (!result.scrolled && !room.contains(frame))
            result.cut = true;
        result.shown &= room;
        if (around == window)
            break;
    }
    return result;
}

// Hit-tests a 7 x 7 grid over the shown part. For a part 100 wide at x 0, the columns are 99*i/6:
// 0, 16, 33, 49, 66, 82, 99. One point landing on the control or a widget inside it is enough.
bool shows(const QWidget *control, const QRect &shown)
{
    const QWidget *window = control->window();
    constexpr int kSteps = 6;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            const QPoint point(shown.left() + (shown.width() - 1) * i / kSteps,
                shown.top() + (shown.height() - 1) * j / kSteps);
            const QWidget *top = drawnAt(window, point);
            if (top == control || control->isAncestorOf(top))
                return true;
        }
    }
    return false;
}

// With room 80, an advance of 80.3 fits (within the half point), while 81 fits only when the text
// ends in an ellipsis.
bool fits(const QString &shown, double advance, double room)
{
    return advance <= room + kSlack || shown.endsWith(kEllipsis);
}

// The first branch matching the control's kind judges it and returns, so each control gets one set
// of rules. The ui:: kinds are tried before the plain Qt kinds.
void checkTitles(const QWidget *control, QStringList &out)
{
    const QString name = describe(control);
    if (const auto *button = qobject_cast<const ui::Button *>(control)) {
        if (button->title().isEmpty())
            return;
        const QRectF box = button->titleRect();
        if (!QRectF(button->rect()).adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(box))
            out << name + QStringLiteral(": its title runs out of the button");
        const QString shown = button->shownTitle();
        if (!fits(shown, QFontMetricsF(button->titleFont()).horizontalAdvance(shown), box.width()))
            out << name + QStringLiteral(": its title does not fit");
        return;
    }
    if (const auto *segments = qobject_cast<const ui::SegmentedControl *>(control)) {
        const QFontMetricsF metrics(segments->titleFont());
        for (int i = 0; i < segments->count(); ++i) {
            const QString shown = segments->shownTitle(i);
            const double room = segments->segmentRect(i).width();
            // The measured width is scaled by titleScale, since the segment may draw its title
            // smaller. A title that fits but was still shortened is reported unless mayShorten
            // allows it. Example: full advance 60 in room 33 gives 30 > 31, false, so it is
            // reported.
            if (metrics.horizontalAdvance(shown) * segments->titleScale(i) > room + kSlack)
                out << name + QStringLiteral(": segment \"%1\" does not fit").arg(shown);
            else if (shown != segments->titleAt(i)
                && !mayShorten(metrics.horizontalAdvance(segments->titleAt(i)), room))
                out << name
                        + QStringLiteral(
                            ": segment \"%1\" is shortened though it fits at half size")
                              .arg(shown);
        }
        return;
    }
    if (const auto *picker = qobject_cast<const ui::HorizontalPicker *>(control)) {
        const QFontMetricsF metrics(picker->titleFont());
        for (int i = 0; i < picker->numberOfItems(); ++i) {
            const ui::HorizontalPicker::ShownTitle shown = picker->shownTitle(i);
            if (shown.text.isEmpty())
                continue;
            const bool shortened
                = shown.text.startsWith(kEllipsis) || shown.text.endsWith(kEllipsis);
            // Shortened items are excused. Other items must fit their box and lie inside the
            // picker across, with slack sideways only.
            if (!shortened
                && (metrics.horizontalAdvance(shown.text) > shown.box.width() + kSlack
                    || !QRectF(picker->rect()).adjusted(-kSlack, 0, kSlack, 0).contains(shown.box)))
                out << name + QStringLiteral(": item \"%1\" is cut off").arg(shown.text);
        }
        return;
    }
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const QString text = label->text();
        // Rich text is skipped: the plain font metrics below could not measure it.
        if (text.isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return;
        const QFontMetricsF metrics(label->font());
        const QRectF room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRectF needed = metrics.boundingRect(room, flags, text);
        // The height is checked only when the width passes, so a label gets at most one of these
        // two lines.
        if (needed.width() > room.width() + kSlack && !text.endsWith(kEllipsis))
            out << name + QStringLiteral(": its text is wider than the label");
        else if (needed.height() > room.height() + kSlack)
            out << name + QStringLiteral(": its text is taller than the label");
        return;
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        const QString text = button->text();
        if (!text.isEmpty()
            && !fits(text, QFontMetricsF(button->font()).horizontalAdvance(text), button->width()))
            out << name + QStringLiteral(": its title does not fit");
        return;
    }
    if (const auto *field = qobject_cast<const QLineEdit *>(control)) {
        const QString text = field->text().isEmpty() ? field->placeholderText() : field->text();
        // Placeholder text is measured when the field is empty. With a room 100 wide, text up to
        // 96.5 passes.
        const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
        // A line edit keeps a couple of points of its own at each side of the text.
        if (!text.isEmpty()
            && QFontMetricsF(field->font()).horizontalAdvance(text) > room.width() - 4 + kSlack)
            out << name + QStringLiteral(": its text is wider than the field");
    }
}

// Where a control draws, in its parent: a label only where its text goes.
QRect drawnBox(const QWidget *control)
{
    // Non-labels use their geometry; a label uses the box its text takes, clipped to it. Both are
    // in parent coordinates, so only siblings can be compared.
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label)
        return control->geometry();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRectF text
        = QFontMetricsF(label->font()).boundingRect(label->contentsRect(), flags, label->text());
    return text.toAlignedRect().intersected(label->rect()).translated(label->pos());
}

// Of two sibling controls, the label drawn above the other, when it takes the touches that land
// on it (they go to its parent, never to the control beneath) and its frame lies over the
// other's, which is no label; otherwise null.
const QWidget *labelTakingTouches(const QWidget *a, const QWidget *b)
{
    // A later index in the parent's children means drawn higher, as in drawnAt.
    const QObjectList &stack = a->parentWidget()->children();
    const QWidget *upper = stack.indexOf(a) > stack.indexOf(b) ? a : b;
    const QWidget *lower = upper == a ? b : a;
    // Returns null unless the upper one is a label that does not let mouse events through, the
    // lower one is not a label, and their full frames intersect.
    if (!qobject_cast<const QLabel *>(upper) || qobject_cast<const QLabel *>(lower)
        || upper->testAttribute(Qt::WA_TransparentForMouseEvents)
        || !upper->geometry().intersects(lower->geometry()))
        return nullptr;
    return upper;
}

void collect(const QWidget *parent, QList<const QWidget *> &controls)
{
    // Hidden widgets are skipped along with everything inside them, and so are separate windows.
    // Controls are also descended into, so controls nested in controls are collected.
    for (QObject *object : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (isControl(child))
            controls << child;
        collect(child, controls);
    }
}

} // namespace

bool mayShorten(double fullAdvance, double room)
{
    // A segment keeps a point clear at each side of its title, away from the dividers.
    constexpr double kDividerMargins = 2;
    // Half the full advance must exceed the room less 2. Example: 60 wide in room 31 gives 30 >
    // 29, so it may be shortened; in room 33 it may not.
    return fullAdvance / 2 > room - kDividerMargins;
}

QStringList faults(QWidget *window)
{
    QStringList out;
    QList<const QWidget *> controls;
    collect(window, controls);
    QList<const QWidget *> shown;
    for (const QWidget *control : std::as_const(controls)) {
        // Only controls that show go into `shown`, so the pairwise checks below never compare
        // hidden ones.
        const Placement where = placement(control);
        // Wholly outside what shows (a page parked beside its panel) or covered by what is
        // drawn above it: not seen, so not judged.
        if (where.shown.isEmpty() || !shows(control, where.shown))
            continue;
        shown << control;
        if (where.cut)
            out << describe(control)
                    + QStringLiteral(": cut off at the window's or its view's edge");
        checkTitles(control, out);
    }
    // Each unordered pair is compared once (j > i), and only pairs with the same parent.
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QWidget *a = shown.at(i);
            const QWidget *b = shown.at(j);
            if (a->parentWidget() != b->parentWidget())
                continue;
            const QRect boxA = drawnBox(a);
            const QRect boxB = drawnBox(b);
            // A pair where one box contains the other is not an overlap. The else-if means an
            // overlapping pair is never also reported for touches.
            if (boxA.intersects(boxB) && !boxA.contains(boxB) && !boxB.contains(boxA)) {
                out << describe(a) + QStringLiteral(" overlaps ") + describe(b);
            } else if (const QWidget *label = labelTakingTouches(a, b)) {
                out << describe(label) + QStringLiteral(" lies over ")
                        + describe(label == a ? b : a)
                        + QStringLiteral(" and takes its touches there");
            }
        }
    }
    return out;
}

} // namespace layoutcheck
