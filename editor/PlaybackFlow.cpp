#include "editor/PlaybackFlow.h"

#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/SLVideoView.h"
#include "editor/ScrubberDrag.h"
#include "editor/ToolHostFlow.h"
#include "editor/VScrubber.h"
#include "engine/ORVGLView.h"
#include "platform/media/Player.h"

PlaybackFlow::PlaybackFlow(MainScreen &screen, MainScreenFlows &flows)
    : m_screen(screen)
    , m_flows(flows)
{
}

void PlaybackFlow::playEnd(SLVideoView *)
{
    m_screen.pausePlayer();
    m_flows.toolHostFlow().gotime(0);
    m_screen.sc()->setPlayTime(0);
}

void PlaybackFlow::playUpdate(int flag)
{
    // The player layer shows the frames while playing; paused, the GL view shows the last one.
    ORVGLView *glView = m_screen.glView();
    if (!glView)
        return;
    // Just paused, the frames rendered last were made ahead of the picture shown, and a few
    // more may still come; the player has its picture rendered again after them, and until
    // it shows, the GL view holds the player's picture.
    const media::Player *player = m_screen.vview()->player();
    if (flag == 0 && glView->isHidden() && player) {
        glView->holdPicture(player->currentFrame());
        QObject::connect(player, &media::Player::frameChanged, glView, &ORVGLView::release,
            Qt::SingleShotConnection);
    }
    glView->setHidden(flag != 0);
}

void PlaybackFlow::currentPlayerTimeLengh(double seconds)
{
    if (m_screen.vview()->isPlaying())
        m_screen.sc()->setPlayTime(float(seconds));
}

void PlaybackFlow::followStripDrags()
{
    ToolHostFlow *toolHost = &m_flows.toolHostFlow();
    // Quiet, and seeking through the tool host so the tools' still follows the new time.
    followScrubberDrags(m_screen.sc(), m_screen.vview(), &m_screen, ScrubberDragLog::Quiet,
        [toolHost](float seconds) { toolHost->gotime(seconds); });
}
