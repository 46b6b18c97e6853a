#pragma once

#include <QString>

namespace testsupport {

// Files cut off halfway through their bytes, as a download or a copy that broke off leaves
// them; made once per test program by the ffmpeg command.

// The bars clip with a tone, 10 s, once with its index at the end and once at the front.
QString truncatedIndexAtEnd();
QString truncatedIndexAtFront();
// A song without pictures, 20 s of a stereo AAC tone with its index before its sound: its
// index states 20 s, and about 10 s of sound are there.
QString songCutInHalf();

} // namespace testsupport
