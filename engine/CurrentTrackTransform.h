#pragma once

#include "platform/core/AffineTransform.h"

// The edit transform of the newest render item, shared by the whole process: every item build
// writes it on the main thread and a compositor reads it on its rendering queue. It reads and
// writes as one whole value; all zero until the first item is built.
core::AffineTransform currentTrackTransform();
void setCurrentTrackTransform(const core::AffineTransform &transform);
