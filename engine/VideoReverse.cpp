/*
 * Passes an export session's progress to the callback, when one is set.
 */
#include "engine/VideoReverse.h"

#include "platform/media/ExportSession.h"

void VideoReverse::updateProgress(const media::ExportSession &session) const
{
    if (m_perfunc)
        m_perfunc(session.progress());
}
