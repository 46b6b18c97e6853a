#pragma once

#include <QSize>
#include <QString>

// The export with every colour stage on, against the ffmpeg command without filters and with
// the equivalent filters; the export's peak memory for a 60 s clip against a 10 s one, and for
// a 3840 x 2160 clip. `self` is this program's path: the memory runs are child processes of
// their own. Returns the exit code.
int runFullChainBench(const QString &self);

// The child run: exports a `seconds` long clip of `size` through the full chain and prints its
// peak resident memory as a line of its own, peak_rss_kb=<n>.
int runFullChainMemoryChild(int seconds, QSize size);
