#pragma once

#include <cstdio>

// Closes an output the WAV functions created and could not finish, and removes it, so no
// half-written file is left looking like a finished one. Only a regular file is removed: an
// output path may name a device (a pipe, /dev/null), which is left as it is.
void wavDiscardOutput(std::FILE *file, const char *path);
