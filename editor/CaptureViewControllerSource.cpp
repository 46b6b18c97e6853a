// The main screen's members that belong to the working source, the temporary folder and
// playback: each passes straight into the flow that owns the job, so the screen's interface
// stays the one tools, sheets and delegates talk to.

#include "editor/CaptureViewController.h"

#include "editor/PlaybackFlow.h"
#include "editor/SourceFlow.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"

#include <QDir>

// Sources.

void CaptureViewController::initdefault(const QString &path)
{
    m_flows.sourceFlow().initdefault(path);
}

std::shared_ptr<VideoItem> CaptureViewController::goitem()
{
    return m_flows.sourceFlow().goitem();
}

void CaptureViewController::loadURL()
{
    m_flows.sourceFlow().loadURL();
}

void CaptureViewController::setUpSC()
{
    m_flows.sourceFlow().setUpSC();
}

void CaptureViewController::setUrl(const QUrl &url)
{
    m_flows.sourceFlow().setUrl(url);
}

QUrl CaptureViewController::url() const
{
    return m_flows.sourceFlow().url();
}

std::shared_ptr<media::Asset> CaptureViewController::asset() const
{
    return m_flows.sourceFlow().asset();
}

// The temporary folder and the application's background and foreground.

void CaptureViewController::removeTmpFile()
{
    core::emptyTemporaryDirectory();
}

void CaptureViewController::scanDir()
{
    const QDir dir(core::temporaryDirectory());
    for (const QString &name :
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        core::consoleLog(name);
}

void CaptureViewController::enterBackground()
{
    pausePlayer();
    scanDir();
}

void CaptureViewController::enterForeground() { }

// The player's reports.

void CaptureViewController::playEnd(SLVideoView *view)
{
    m_flows.playbackFlow().playEnd(view);
}

void CaptureViewController::playUpdate(int flag)
{
    m_flows.playbackFlow().playUpdate(flag);
}

void CaptureViewController::currentPlayerTimeLengh(double seconds)
{
    m_flows.playbackFlow().currentPlayerTimeLengh(seconds);
}

void CaptureViewController::bufferTimeLengh(double) { }

void CaptureViewController::canStartPlaying(SLVideoView *view)
{
    m_flows.sourceFlow().canStartPlaying(view);
}

void CaptureViewController::pausePlayer()
{
    if (m_vview)
        m_vview->pause();
}
