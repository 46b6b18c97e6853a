#include "editor/PlaybackFlow.h"

#include "editor/CaptureViewController.h"
#include "editor/ScrubberDrag.h"

PlaybackFlow::PlaybackFlow(CaptureViewController &screen)
    : m_screen(screen)
{
}

void PlaybackFlow::playEnd(SLVideoView *)
{
    m_screen.pausePlayer();
    m_screen.gotime(0);
    m_screen.sc()->setPlayTime(0);
}

void PlaybackFlow::playUpdate(int flag)
{
    // The player layer shows the frames while playing; paused, the GL view shows the last one.
    if (ORVGLView *glView = m_screen.glView())
        glView->setHidden(flag != 0);
}

void PlaybackFlow::currentPlayerTimeLengh(double seconds)
{
    if (m_screen.vview()->isPlaying())
        m_screen.sc()->setPlayTime(float(seconds));
}

void PlaybackFlow::followStripDrags()
{
    CaptureViewController *screen = &m_screen;
    // Quiet, and seeking through the screen so the tools' still follows the new time.
    followScrubberDrags(screen->sc(), screen->vview(), screen, ScrubberDragLog::Quiet,
        [screen](float seconds) { screen->gotime(seconds); });
}
