/*
 * Builds the bottom tool panel and its page selector, and slides panels and pages by animating a
 * stored translation rather than the frame. makeToolPanel leaves the panel hidden one height down;
 * slideToolPanelIn shows it and animates the translation to zero; slideToolPanelOut animates it
 * back down and deletes the panel. slidePages moves two pages sideways in one animation.
 */
#include "shared/ToolPanel.h"

#include "platform/ui/Animation.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/Palette.h"
#include "platform/ui/SegmentedControl.h"
#include "shared/ViewTranslation.h"

#include <QPointer>
#include <QWidget>

namespace {

constexpr double kSlideSeconds = 0.3;

} // namespace

QWidget *makeToolPanel(QWidget *root, QSize screen, int height)
{
    auto *panel = new QWidget(root);
    panel->setGeometry(0, screen.height() - height, screen.width(), height);
    ui::setBackgroundColor(panel, ui::palette::grey(0.2));
    // Starts one height down, just below the screen, so slideToolPanelIn only has to animate the
    // translation back to zero.
    setViewTranslation(panel, QPointF(0, height));
    return panel;
}

ui::SegmentedControl *makePageSelector(QWidget *panel, const QStringList &titles)
{
    QStringList upper;
    for (const QString &title : titles)
        upper << title.toUpper();
    auto *selector = new ui::SegmentedControl(upper, panel);
    selector->setTintColor(Qt::white);
    selector->setHairlineColor(Qt::white);
    selector->setBackgroundColor(Qt::transparent);
    // Fixed 100 x 30 at the panel's top left.
    selector->setGeometry(0, 0, 100, 30);
    return selector;
}

void slideToolPanelIn(QWidget *panel, std::function<void()> done)
{
    if (!panel)
        return;
    // Shown only now, whole: every control made into it since it was made appears with it.
    if (panel->parentWidget())
        panel->show();
    ui::Animation::animate(
        kSlideSeconds, {translationChange(panel, QPointF(0, 0))}, [done = std::move(done)](bool) {
            if (done)
                done();
        });
}

void slideToolPanelOut(QWidget *panel, double height, std::function<void()> removed)
{
    if (!panel) {
        if (removed)
            removed();
        return;
    }
    // The panel may be deleted during the slide; the guard keeps the completion from touching it
    // while still running `removed`.
    QPointer<QWidget> guarded(panel);
    ui::Animation::animate(kSlideSeconds, {translationChange(panel, QPointF(0, height))},
        [guarded, removed = std::move(removed)](bool) {
            if (guarded) {
                // Detached before deletion, so it leaves its parent at once instead of waiting for
                // the event loop.
                guarded->setParent(nullptr);
                guarded->deleteLater();
            }
            if (removed)
                removed();
        });
}

void slidePages(QWidget *incoming, QWidget *outgoing, bool forward, double width)
{
    const double d = forward ? 1 : -1;
    // Forward across a 375 wide panel: the incoming page starts at +375 and moves to 0 while the
    // outgoing one moves from its current translation to -375.
    setViewTranslation(incoming, QPointF(width * d, 0));
    ui::Animation::animate(kSlideSeconds,
        {translationChange(incoming, QPointF(0, 0)),
            translationChange(outgoing, QPointF(-width * d, 0))});
}
