#include "editor/CaptureViewController.h"

#include "editor/SideFlow.h"

// The side screens and the banner component: forwarders into SideFlow.

void CaptureViewController::settings()
{
    m_flows.sideFlow().settings();
}

void CaptureViewController::SettingDone()
{
    m_flows.sideFlow().SettingDone();
}

void CaptureViewController::ongift()
{
    m_flows.sideFlow().ongift();
}

void CaptureViewController::initBand()
{
    m_flows.sideFlow().initBand();
}
