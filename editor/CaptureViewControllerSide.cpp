#include "editor/CaptureViewController.h"

#include "editor/SideFlow.h"

// The side screens and the banner component: forwarders into SideFlow.

void CaptureViewController::settings()
{
    m_side->settings();
}

void CaptureViewController::SettingDone()
{
    m_side->SettingDone();
}

void CaptureViewController::ongift()
{
    m_side->ongift();
}

void CaptureViewController::initBand()
{
    m_side->initBand();
}
