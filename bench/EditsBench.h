#pragma once

#include <QString>

// Everyday single edits exported as the main screen exports them, each against the ffmpeg
// command doing the same work on the same clip in the same run (best of three each):
// brightness and contrast (`eq`), a centre crop with them (`crop,eq`), a square canvas on a
// colour (`scale,pad`), a quarter turn (`transpose`), and brightness and contrast on a
// 3840 x 2160 clip. Prints each side's seconds and their ratio, the machine's cores and its
// load. With `only` named, runs that edit alone (to profile it). Returns the exit code.
int runEditsBench(const QString &only = {});
