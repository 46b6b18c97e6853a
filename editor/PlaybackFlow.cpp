#include "editor/PlaybackFlow.h"

#include "editor/CaptureViewController.h"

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

void PlaybackFlow::scrollViewWillBeginDragging()
{
    m_screen.pausePlayer();
}

void PlaybackFlow::scrollViewDidEndDragging_willDecelerate(bool decelerate)
{
    if (!decelerate)
        m_screen.gotime(m_screen.sc()->curTime());
}

void PlaybackFlow::scrollViewDidEndDecelerating()
{
    m_screen.gotime(m_screen.sc()->curTime());
}
