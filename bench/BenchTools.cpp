/*
 * Helpers the benchmarks share. `runProgram` runs an external program to its end, and `makeClip`
 * and `ffmpegSeconds` build ffmpeg argument lists on top of it. `exportSeconds` times an export
 * session by blocking until its completion handler fires, and `cpuSeconds` sums the user and
 * system times from `getrusage`. Wall times come from `QElapsedTimer` in milliseconds, divided by
 * 1000.
 */
#include "BenchTools.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

#include <cstdio>
#include <future>

bool runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The child's errors go straight to this process's stderr, while its standard output stays
    // inside `QProcess`.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A crash reports `CrashExit` and counts as failure even when the exit code reads 0; `-1`
    // waits without a time limit.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool makeClip(const QString &path, int seconds, QSize size)
{
    // Two generated inputs, a test pattern and a 440 Hz tone; `-t` cuts the output to `seconds`.
    return runProgram("ffmpeg",
        {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            QStringLiteral("testsrc2=size=%1x%2:rate=30").arg(size.width()).arg(size.height()),
            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t",
            QString::number(seconds), "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt",
            "yuv420p", "-c:a", "aac", "-ac", "2", path});
}

double ffmpegSeconds(const QString &clip, const QString &out, const QString &videoFilters)
{
    QStringList arguments{"-hide_banner", "-loglevel", "error", "-y", "-i", clip};
    if (!videoFilters.isEmpty())
        arguments << "-vf" << videoFilters;
    arguments << QStringList{"-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt",
        "yuv420p", "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-movflags", "+faststart", out};
    QElapsedTimer timer;
    timer.start();
    // The timer spans the whole run, ffmpeg's start-up included; for example, 2500 ms gives 2.5.
    return runProgram("ffmpeg", arguments) ? timer.elapsed() / 1000.0 : -1;
}

double exportSeconds(const std::shared_ptr<media::ExportSession> &session, const QString &out)
{
    // Clears a file left by an earlier round before the session writes to the same path.
    QFile::remove(out);
    session->setOutputURL(out);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    session->setShouldOptimizeForNetworkUse(true);
    QElapsedTimer timer;
    timer.start();
    std::promise<void> done;
    // Waiting on the future blocks this thread until the completion handler runs, which keeps
    // `done`, captured by reference, alive for that handler.
    session->exportAsynchronously([&] { done.set_value(); });
    done.get_future().wait();
    if (session->status() != media::ExportSession::Status::Completed) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(session->error()));
        return -1;
    }
    return timer.elapsed() / 1000.0;
}

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    // `tv_usec` is in microseconds; for example, 3 s and 250000 µs give 3.25.
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
