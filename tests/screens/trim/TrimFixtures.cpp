/*
 * Builds the trim tests' video clips and opens the trim screen the way the app presents it.
 * videoOfSeconds names a clip by its length and renders a test pattern through the ffmpeg helper.
 * TrimScreenHost builds a phone window with a presenting screen, then creates and configures the
 * trim screen. It wraps that screen in a navigation controller with the dark bar and waits until
 * it is visible. settled() and dismissed() then poll the event loop, while subevent_index records
 * each report.
 */
#include "tests/screens/trim/TrimFixtures.h"

#include "editor/SLVideoView.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhoneWindow.h"
#include "screens/trim/TCScrubber.h"
#include "screens/trim/TCScrubberSimple.h"
#include "tests/ClipFixtures.h"

namespace trimtest {

QString videoOfSeconds(double seconds)
{
    // One frame a second keeps long clips small and quick to make; clips shorter than a second
    // get frames short enough to end where they should.
    const QString length = QString::number(seconds);
    // Clips over two minutes get 1 frame a second, clips under one second get 100 and the rest get
    // 10: a 300 s clip has 300 frames, a 0.05 s clip 5.
    const int rate = seconds > 120 ? 1 : seconds < 1 ? 100 : 10;
    // The name carries the length, so each length gets its own file.
    return testsupport::ffmpegClip(QStringLiteral("video-%1s.mp4").arg(length),
        {QStringLiteral("testsrc2=size=64x48:rate=%1").arg(rate)},
        {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-t", length});
}

TrimScreenHost::TrimScreenHost(
    std::shared_ptr<media::Asset> asset, const std::function<void(TrimViewController &)> &configure)
    : m_window(std::make_unique<ui::PhoneWindow>())
{
    m_presenter = new ui::ViewController;
    ui::setBackgroundColor(m_presenter->view(), Qt::black);
    m_window->setRootViewController(m_presenter);
    m_window->makeKeyAndVisible();

    m_screen = new TrimViewController;
    m_screen->setAsset(std::move(asset));
    m_screen->setDelegate(this);
    // configure runs before the screen is wrapped and presented.
    if (configure)
        configure(*m_screen);
    m_navigation = new ui::NavigationController(m_screen);
    ui::NavigationBar *bar = m_navigation->navigationBar();
    bar->setBarStyle(ui::NavigationBar::Style::Black);
    bar->setBarTintColor(ui::palette::grey(0.2));
    bar->setTintColor(Qt::white);
    bar->setTranslucent(false);
    ui::setBackgroundColor(m_navigation->view(), Qt::black);
    m_presenter->presentViewController(m_navigation, true);
    // Waits for the screen to be shown so tests can use its views straight away; the result of the
    // wait is not used.
    testsupport::runEventsUntil([this] { return m_screen && m_screen->isVisible(); });
}

TrimScreenHost::~TrimScreenHost()
{
    // The window is destroyed first; running deferred deletes then frees what was handed to
    // deleteLater before the next test starts.
    m_window.reset();
    testsupport::runDeferredDeletes();
}

bool TrimScreenHost::dismissed()
{
    return testsupport::runEventsUntil(
        [this] { return m_presenter && !m_presenter->presentedViewController(); });
}

bool TrimScreenHost::settled()
{
    if (!m_screen || !thumbnailsDone(*m_screen->sc()) || !thumbnailsDone(*m_screen->rub()))
        return false;
    SLVideoView *player = m_screen->vview();
    // Only a clip with a video track waits for a shown frame; a sound-only clip is settled once
    // both scrubbers' jobs are done.
    const bool hasPictures = player && player->myass
        && !player->myass->tracksWithMediaType(media::MediaType::Video).empty();
    if (!hasPictures)
        return true;
    return testsupport::runEventsUntil(
        [player] { return player->player() && !player->player()->currentFrame().isNull(); },
        testsupport::kFrameWaitMs);
}

void TrimScreenHost::subevent_index(const QVariant &sender, int index)
{
    Report report;
    report.sender = sender.value<QObject *>();
    report.index = index;
    // The sender's st, et and mode are read by property name at the moment of the call, so a
    // report keeps the range as it was when reported. A sender that isn't a QObject leaves them at
    // their defaults.
    if (report.sender) {
        report.st = report.sender->property("st").toFloat();
        report.et = report.sender->property("et").toFloat();
        report.mode = report.sender->property("mode").toInt();
    }
    m_reports.push_back(report);
}

} // namespace trimtest
