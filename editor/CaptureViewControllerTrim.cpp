// The main screen's members that belong to trimming and to the reports of the screens it
// opens: each passes straight into TrimFlow, so the screen's interface stays the one those
// screens talk to.

#include "editor/CaptureViewController.h"

#include "editor/TrimFlow.h"

void CaptureViewController::trim()
{
    m_flows.trimFlow().trim();
}

void CaptureViewController::subevent_index(const QVariant &sender, int index)
{
    m_flows.trimFlow().subevent_index(sender, index);
}

void CaptureViewController::dotrim_endtm_mode(float start, float end, int mode)
{
    m_flows.trimFlow().dotrim_endtm_mode(start, end, mode);
}

void CaptureViewController::fixCmd()
{
    m_flows.trimFlow().fixCmd({});
}

void CaptureViewController::fixAss()
{
    m_flows.trimFlow().fixAss();
}
