// The main screen's members that belong to dubbing and to the sound re-join routines: each
// passes straight into DubFlow.

#include "editor/CaptureViewController.h"

#include "editor/DubFlow.h"

void CaptureViewController::ondub()
{
    m_dub->ondub();
}

std::shared_ptr<media::Asset> CaptureViewController::theAssV() const
{
    return m_dub->theAssV();
}

std::shared_ptr<media::Asset> CaptureViewController::theAssA() const
{
    return m_dub->theAssA();
}

std::shared_ptr<media::Asset> CaptureViewController::theAssOrgA() const
{
    return m_dub->theAssOrgA();
}

std::shared_ptr<media::Asset> CaptureViewController::theAss() const
{
    return m_dub->theAss();
}

void CaptureViewController::export_(const QString &path)
{
    m_dub->export_(path);
}

void CaptureViewController::onDemux()
{
    m_dub->onDemux();
}

void CaptureViewController::loadAndApply_ef(const QString &path, const QString &name)
{
    m_dub->loadAndApply_ef(path, name);
}

void CaptureViewController::loadAndApply2_audio_ef(
    const QString &path, const QString &audio, const QString &name)
{
    m_dub->loadAndApply2_audio_ef(path, audio, name);
}

void CaptureViewController::waitPlay()
{
    m_dub->waitPlay();
}

void CaptureViewController::testEffect(const QString &name)
{
    m_dub->testEffect(name);
}

void CaptureViewController::exportAssAndEffects(const QString &name)
{
    m_dub->exportAssAndEffects(name);
}
