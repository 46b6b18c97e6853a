/*
 * Implements the test host around the app's real main screen. The constructor launches an
 * AppDelegate built from the app's factories minus the ad banner, then keeps its main view
 * controller as screen. Every other method drives that screen through simulated taps and polls the
 * event loop until the effect shows. The one exception is exportMovie, which blocks on an export,
 * numbering its files in the host's temporary folder.
 */
#include "tests/tools/MainScreenHost.h"

#include "engine/ColorVideoParam.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverCache.h"
#include "engine/VideoItem.h"
#include "platform/gpu/ImageView.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RatingPrompt.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/SourceLoads.h"
#include "tests/tools/ToolFixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <future>
#include <gtest/gtest.h>

namespace {

// Generous: an export or a first frame on a loaded CPU-only machine.
constexpr int kWaitMs = 30000;

// Runs the event loop until `shown` gives a picture that `accept` takes; returns the last one.
QImage shownUntil(const std::function<QImage()> &shown, const MainScreenHost::Accept &accept)
{
    // The loop's result is ignored: on a timeout the last frame is still returned, so callers run
    // accept on it again.
    testsupport::runEventsUntil(
        [&shown, &accept] {
            const QImage picture = shown();
            return !picture.isNull() && accept(picture);
        },
        kWaitMs);
    // A fresh read after the loop, so this can be a later frame than the one accepted, or null if
    // nothing was ever shown.
    return shown();
}

} // namespace

MainScreenFactories MainScreenHost::factoriesWithoutBanner(const Adjust &adjust)
{
    MainScreenFactories factories = appFactories();
    factories.adsBanner = nullptr;
    // adjust runs after the banner is cleared, so a test's changes take precedence.
    if (adjust)
        adjust(factories);
    return factories;
}

MainScreenHost::MainScreenHost(const Adjust &adjust)
    : m_delegate(factoriesWithoutBanner(adjust))
{
    // The rating prompt's opener reports failure and opens nothing.
    ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
    m_delegate.application_didFinishLaunchingWithOptions(qApp, {});
    // screen exists only after launch, so every other method depends on this constructor having
    // run.
    screen = m_delegate.mainViewController();
}

bool MainScreenHost::load(const QString &clip)
{
    // A load whose asset path differs from clip counts as failed.
    if (!loadSource(screen, clip) || screen->asset()->path() != clip)
        return false;
    // The player drops the old source's frame at once and shows the new one when it is read.
    const media::Player *player = screen->vview()->player();
    return testsupport::runEventsUntil(
        [player] { return !player->currentFrame().isNull(); }, kWaitMs);
}

VideoToolBase *MainScreenHost::open(long long tag)
{
    // A failed tap gives null; a successful one can still give null when no tool is current.
    return tapItemBar(screen->tabbar(), tag) ? screen->currentTool() : nullptr;
}

VideoToolBase *MainScreenHost::chooseTool(const QString &title)
{
    if (!userinput::tap(screen->btn3()))
        return nullptr;
    // With no sheet shown the loop is skipped and the test is marked failed.
    ui::ActionSheet *sheet = shownSheet(screen->view()->window());
    for (int i = 0; sheet && i < sheet->itemCount(); ++i) {
        if (sheet->itemButton(i)->text() == title)
            return userinput::tap(sheet->itemButton(i)) ? screen->currentTool() : nullptr;
    }
    ADD_FAILURE() << "the Tools sheet has no entry " << title.toStdString();
    return nullptr;
}

void MainScreenHost::apply()
{
    // Apply is the top item's right bar button; unlike cancel(), it waits for the busy state to
    // end.
    tapBarItem(screen->bar(), screen->bar()->topItem()->rightBarButtonItem());
    waitWhileBusy(windowOf(*this));
}

void MainScreenHost::cancel()
{
    tapBarItem(screen->bar(), screen->bar()->topItem()->leftBarButtonItem());
}

bool MainScreenHost::undo()
{
    // The wait is skipped when the tap fails.
    return userinput::tap(screen->undobtn()) && waitWhileBusy(windowOf(*this));
}

bool MainScreenHost::redo()
{
    return userinput::tap(screen->redobtn()) && waitWhileBusy(windowOf(*this));
}

void MainScreenHost::tapAt(QPointF fraction)
{
    // The fraction is scaled to pixels of the still preview, then mapped to a touch on the GPU
    // view; for example, (0.25, 0.5) on a 160x96 still gives pixel (40, 48).
    const QSize still = screen->preview().size();
    const QPointF pixel(fraction.x() * still.width(), fraction.y() * still.height());
    userinput::tap(screen->previewGPU(), touchForPixel(*screen, pixel).toPoint());
}

QImage MainScreenHost::previewUntil(const Accept &accept)
{
    const gpu::ImageView *view = screen->previewGPU();
    return shownUntil([view] { return view->currentImage(); }, accept);
}

QImage MainScreenHost::playedUntil(const Accept &accept)
{
    const media::Player *player = screen->vview()->player();
    return shownUntil([player] { return player->currentFrame(); }, accept);
}

QString MainScreenHost::exportMovie()
{
    // The render item and the frame filters as the screen hands them on for every export.
    const std::shared_ptr<VideoItem> item
        = screen->cmd()->applycmdVideo2_ss(screen->asset(), core::Size{0, 0});
    if (!item)
        return {};
    // The file carries the canvas and the logo over the video, as the screen's export does.
    item->layOverlaysForExport();
    const ColorParam record = screen->cp();
    OverCache::sharedCache()->cacheItem_ar(item, ColorVideoParam::createArrayWithParam(&record));

    // The counter is incremented first, so exports are named out_1.mp4, out_2.mp4 and so on in the
    // host's temporary folder.
    const QString out = m_exports.filePath(QStringLiteral("out_%1.mp4").arg(++m_exportCount));
    auto session = media::ExportSession::create(item->ass, media::ExportPreset::HighestQuality);
    if (!session)
        return {};
    session->setVideoComposition(item->videoComposition);
    session->setAudioMix(item->audioMix);
    session->setOutputURL(out);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    // Blocks this thread until the completion callback sets the promise; the event loop does not
    // run meanwhile, and the local promise outlives the callback because of this wait.
    std::promise<void> done;
    session->exportAsynchronously([&done] { done.set_value(); });
    done.get_future().wait();
    // Any final status other than Completed yields an empty path.
    if (session->status() != media::ExportSession::Status::Completed)
        return {};
    return out;
}

QImage MainScreenHost::exportedFrame(double seconds)
{
    const QString movie = exportMovie();
    if (movie.isEmpty())
        return {};
    // A second render item is built only to decode the movie at its render size.
    const std::shared_ptr<VideoItem> item
        = screen->cmd()->applycmdVideo2_ss(screen->asset(), core::Size{0, 0});
    return testsupport::frameAt(
        movie, QSize(int(item->renderSize.width), int(item->renderSize.height)), seconds);
}

QWidget *windowOf(MainScreenHost &host)
{
    return host.screen->view()->window();
}
