/*
 * Links a scrubber strip's drag signals to a player. The start of a drag pauses playback; the end
 * of a drag without a glide, or the end of a glide, seeks to the strip's current time. Drag holds
 * the shared state, and its QPointers let it outlive the strip or the player. The connections use
 * context, so they end when context is destroyed.
 */
#include "editor/ScrubberDrag.h"

#include "editor/SLVideoView.h"
#include "editor/VScrubber.h"
#include "platform/core/ConsoleLog.h"

#include <QPointer>
#include <memory>

namespace {

struct Drag {
    QPointer<VScrubber> strip;
    QPointer<SLVideoView> player;
    ScrubberDragLog log;
    std::function<void(float)> seek;

    bool logs() const { return log != ScrubberDragLog::Quiet; }

    void begin()
    {
        if (logs())
            core::consoleLog(QStringLiteral("Scrolling..."));
        if (player)
            player->pause();
    }

    void release(bool decelerate)
    {
        if (logs())
            core::consoleLog(QString::asprintf(
                "scrollViewDidEndDragging  -  End of Scrolling.,%d", decelerate ? 1 : 0));
        // A drag that will glide waits for didEndDecelerating before seeking.
        if (decelerate)
            return;
        // In this mode the release logs and seeks as if a glide had ended.
        if (log == ScrubberDragLog::ReleaseAsGlideEnd) {
            glideEnd();
            return;
        }
        if (logs())
            logTime();
        seekToStrip();
    }

    void glideEnd()
    {
        // The quiet mode seeks even when the player is gone, since seek may be the caller's own.
        if (!logs()) {
            seekToStrip();
            return;
        }
        core::consoleLog(QStringLiteral("scrollViewDidEndDecelerating  -   End of Scrolling."));
        // The logging modes skip the seek once the player is gone.
        if (!player)
            return;
        logTime();
        core::consoleLog(QStringLiteral("now seek begin"));
        seekToStrip();
        core::consoleLog(QStringLiteral("now seek end"));
    }

    void logTime() const
    {
        if (strip)
            core::consoleLog(QString::asprintf("%f", double(strip->curTime())));
    }

    void seekToStrip() const
    {
        if (strip)
            seek(strip->curTime());
    }
};

} // namespace

void followScrubberDrags(VScrubber *strip, SLVideoView *player, QObject *context,
    ScrubberDragLog log, std::function<void(float seconds)> seek)
{
    // The default seek goes through the player's seekToTime and does nothing after the player is
    // destroyed.
    if (!seek) {
        seek = [player = QPointer<SLVideoView>(player)](float seconds) {
            if (player)
                player->seekToTime(seconds);
        };
    }
    // All three lambdas share the Drag, which lives as long as any of the connections.
    auto drag = std::make_shared<Drag>(Drag{strip, player, log, std::move(seek)});
    QObject::connect(strip, &ui::ScrollView::willBeginDragging, context, [drag] { drag->begin(); });
    QObject::connect(strip, &ui::ScrollView::didEndDragging, context,
        [drag](bool decelerate) { drag->release(decelerate); });
    QObject::connect(
        strip, &ui::ScrollView::didEndDecelerating, context, [drag] { drag->glideEnd(); });
}
