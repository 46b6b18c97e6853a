#pragma once

#include "platform/media/ExportSession.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <memory>

// Pieces the export benchmarks share: running the ffmpeg command, making the clip, timing an
// export.

// Runs a program with an argument list, its errors shown; true when it exits with 0.
bool runProgram(const QString &program, const QStringList &arguments);

// A `seconds` long clip at 30 frames a second with a tone, at `path`; 1280 x 720 unless a
// size is given.
bool makeClip(const QString &path, int seconds, QSize size = {1280, 720});

// Seconds the ffmpeg command takes to re-encode `clip` into `out` with the HighestQuality
// preset's settings, after applying `videoFilters` (none when empty); -1 on failure.
double ffmpegSeconds(const QString &clip, const QString &out, const QString &videoFilters = {});

// Runs a set-up export session to its end into `out`; its seconds, or -1 (with the error shown)
// when it did not complete.
double exportSeconds(const std::shared_ptr<media::ExportSession> &session, const QString &out);

// CPU seconds (user and system) used so far by this process's threads (RUSAGE_SELF), or by its
// children that have ended (RUSAGE_CHILDREN).
double cpuSeconds(int who);

// Runs `timed`, which answers its wall seconds, and adds the CPU time it cost (`who` says
// whose) to `cpu`.
template <typename Run> double withCpu(int who, double &cpu, Run timed)
{
    const double before = cpuSeconds(who);
    const double wall = timed();
    cpu += cpuSeconds(who) - before;
    return wall;
}
