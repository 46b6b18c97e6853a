#pragma once

#include "platform/media/ExportSession.h"

#include <future>
#include <memory>

namespace testsupport {

// Runs an export to its end and answers its status.
inline media::ExportSession::Status exportAndWait(
    const std::shared_ptr<media::ExportSession> &session)
{
    std::promise<void> done;
    session->exportAsynchronously([&] { done.set_value(); });
    done.get_future().wait();
    return session->status();
}

} // namespace testsupport
