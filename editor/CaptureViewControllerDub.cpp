// The main screen's members that belong to dubbing and to the sound re-join routines: each
// passes straight into DubFlow.

#include "editor/CaptureViewController.h"

#include "editor/DubFlow.h"

// The flow received its out.wav path in the temporary folder during viewDidLoad.
void CaptureViewController::ondub()
{
    m_flows.dubFlow().ondub();
}

// Each asset getter returns whatever DubFlow holds at that moment, sharing ownership with the
// caller.
std::shared_ptr<media::Asset> CaptureViewController::theAssV() const
{
    return m_flows.dubFlow().theAssV();
}

std::shared_ptr<media::Asset> CaptureViewController::theAssA() const
{
    return m_flows.dubFlow().theAssA();
}

std::shared_ptr<media::Asset> CaptureViewController::theAssOrgA() const
{
    return m_flows.dubFlow().theAssOrgA();
}

std::shared_ptr<media::Asset> CaptureViewController::theAss() const
{
    return m_flows.dubFlow().theAss();
}

// The trailing underscore is needed because export is a reserved word in C++.
void CaptureViewController::export_(const QString &path)
{
    m_flows.dubFlow().export_(path);
}

void CaptureViewController::onDemux()
{
    m_flows.dubFlow().onDemux();
}

// Both the path and the effect name go to the flow unchanged.
void CaptureViewController::loadAndApply_ef(const QString &path, const QString &name)
{
    m_flows.dubFlow().loadAndApply_ef(path, name);
}

void CaptureViewController::loadAndApply2_audio_ef(
    const QString &path, const QString &audio, const QString &name)
{
    // The audio argument is passed along as a separate path, next to the video path and the effect
    // name.
    m_flows.dubFlow().loadAndApply2_audio_ef(path, audio, name);
}

void CaptureViewController::waitPlay()
{
    m_flows.dubFlow().waitPlay();
}

void CaptureViewController::testEffect(const QString &name)
{
    m_flows.dubFlow().testEffect(name);
}

void CaptureViewController::exportAssAndEffects(const QString &name)
{
    m_flows.dubFlow().exportAssAndEffects(name);
}
