/*
 * Wraps one launched app as a scripted user of its main screen. The constructor launches the app
 * delegate and keeps its main view controller and window, and every later call reads or drives
 * that screen. load imports a clip and waits until the player and the strip are both ready. The
 * tap helpers go through MainScreenInput, and the ones that start work then wait for the progress
 * HUD to leave. The sheet choices run in a fixed order: tap the bar item or button, wait for the
 * sheet, then tap the entry at an index.
 */
#include "tests/editor/MainScreenUser.h"

#include "editor/VideoViewRules.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/RatingPrompt.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/SourceLoads.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <cmath>
#include <utility>

namespace {

// How far the player may land from the time a seek asks for.
constexpr double kSeekTolerance = 0.1;
// How far a paused frame may read from the time asked for: the seek tolerance, one frame, and
// the two grey levels of the clock clip that the conversion to RGB may lose.
constexpr double kClockTolerance = kSeekTolerance + 1.0 / 30 + 2.0 / 15;

} // namespace

MainScreenUser::MainScreenUser(MainScreenFactories factories)
    : m_delegate(std::move(factories))
{
    // Makes the rating prompt's URL opener report failure without opening anything, so a prompt
    // during a test does not leave the app.
    ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
    m_delegate.application_didFinishLaunchingWithOptions(qApp, {});
    // The screen and window are read only after launch, because the window is found from the
    // screen's view.
    screen = m_delegate.mainViewController();
    window = screen->view()->window();
}

bool MainScreenUser::load(const QString &clip)
{
    // A load that reports success but leaves another clip as the source also counts as a failure.
    if (!loadSource(screen, clip) || screen->asset()->path() != clip)
        return false;
    const media::Player *player = screen->vview()->player();
    const VScrubber *strip = screen->sc();
    // Truncated to whole seconds, e.g. 4.9 s gives 4, which is what the strip's N must equal.
    const int seconds = int(screen->asset()->duration().seconds());
    return testsupport::runEventsUntil(
        [player, strip, seconds] {
            // All three conditions must hold in the same event pass: a decoded frame, the strip's
            // N matching the whole seconds, and the strip's myass still alive.
            return !player->currentFrame().isNull() && strip->N == seconds
                && !strip->myass.expired();
        },
        testsupport::kFrameWaitMs);
}

QImage MainScreenUser::shown() const
{
    return screen->glView()->presentedImage();
}

QImage MainScreenUser::played() const
{
    return screen->vview()->player()->currentFrame();
}

QString MainScreenUser::timeLabel() const
{
    return screen->vview()->labelTime->text();
}

float MainScreenUser::stripTime() const
{
    return screen->sc()->curTime();
}

bool MainScreenUser::labelReads(double seconds) const
{
    const QString text = timeLabel();
    // Formats just the two ends of the tolerance window, with the lower end clamped at 0, and
    // compares the label with each. For seconds 0.05 the candidates are the texts for 0 and 0.15.
    return text == videoview::playTimeText(std::max(0.0, seconds - kSeekTolerance))
        || text == videoview::playTimeText(seconds + kSeekTolerance);
}

bool MainScreenUser::showsClockTime(double seconds) const
{
    // kClockTolerance is 0.1 + 1/30 + 2/15, about 0.267 s. For 3.0, clock readings from about
    // 2.733 to 3.267 pass.
    const auto at = [seconds](const QImage &frame) {
        return std::abs(testsupport::clockTime(frame) - seconds) <= kClockTolerance;
    };
    // Both pictures are read again on every event pass, until both match or kFrameWaitMs runs out.
    return testsupport::runEventsUntil(
        [this, &at] { return at(shown()) && at(played()); }, testsupport::kFrameWaitMs);
}

void MainScreenUser::dragStripSlowly(int startX, int points, int stepMs)
{
    VScrubber *strip = screen->sc();
    const int y = strip->height() / 2;
    // Uses |points| steps, so each step moves one point. A negative `points` ends to the right of
    // startX.
    userinput::drag(strip, QPoint(startX, y), QPoint(startX - points, y), std::abs(points), stepMs);
}

bool MainScreenUser::tapItem(long long tag)
{
    return tapItemBar(screen->tabbar(), tag);
}

bool MainScreenUser::tapApply()
{
    // The Apply item is the top navigation item's right bar button. The wait for the HUD runs only
    // when the tap landed.
    return tapBarItem(screen->bar(), screen->bar()->topItem()->rightBarButtonItem())
        && waitWhileBusy(window);
}

bool MainScreenUser::tapUndo()
{
    return userinput::tap(screen->undobtn()) && waitWhileBusy(window);
}

bool MainScreenUser::tapRedo()
{
    return userinput::tap(screen->redobtn()) && waitWhileBusy(window);
}

bool MainScreenUser::tapPlayer()
{
    return userinput::tap(screen->vview());
}

bool MainScreenUser::chooseFromSheet(ui::BarButtonItem *item, int index)
{
    return tapBarItem(screen->bar(), item) && tapSheetItem(index);
}

bool MainScreenUser::chooseTool(int index)
{
    // The order matters: tapSheetItem waits for the sheet that the tap on btn3 brings up.
    return userinput::tap(screen->btn3()) && tapSheetItem(index);
}

bool MainScreenUser::tapSheetItem(int index)
{
    ui::ActionSheet *sheet = shownSheet(window);
    // The tap is skipped when no sheet came, so a missing sheet returns false.
    return sheet && userinput::tap(sheet->itemButton(index));
}

bool MainScreenUser::chooseImport(int index)
{
    return chooseFromSheet(screen->bar()->topItem()->leftBarButtonItem(), index);
}

bool MainScreenUser::chooseShare(int index)
{
    return chooseFromSheet(screen->bar()->topItem()->rightBarButtonItem(), index);
}

ui::PhotoPickerController *MainScreenUser::openLibrary()
{
    // Index 1 of the import sheet is the entry that opens the library.
    if (!chooseImport(1))
        return nullptr;
    testsupport::runEventsUntil([this] { return screen->presentedViewController(); });
    // Null when nothing was presented, and also when the presented controller is not a photo
    // picker.
    return qobject_cast<ui::PhotoPickerController *>(screen->presentedViewController());
}

QImage MainScreenUser::playBriefly()
{
    const media::Player *player = screen->vview()->player();
    // The frame count before playing. Requiring it to grow makes sure the frame returned comes
    // from playback and not from the paused picture.
    const long long before = player->framesShown();
    QImage first;
    // The lambda captures the local `first` by reference, so the connection must be removed before
    // this function returns.
    const QMetaObject::Connection watch
        = QObject::connect(player, &media::Player::frameChanged, [&first, player] {
              if (first.isNull() && !player->currentFrame().isNull())
                  first = player->currentFrame();
          });
    if (tapPlayer()) {
        testsupport::runEventsUntil(
            [&first, player, before] { return !first.isNull() && player->framesShown() > before; },
            testsupport::kFrameWaitMs);
        // The second tap pauses. It is made only when the first tap started playback.
        tapPlayer();
    }
    QObject::disconnect(watch);
    return first;
}
