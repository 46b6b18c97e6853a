#pragma once

#include <QString>
#include <QStringList>

class VScrubber;

// What a user's two drags of a time strip gave: a slow one, which stops where the finger lifts,
// then a flick, which glides on; the strip's time after each, and what standard error got
// meanwhile.
struct StripScrubs {
    float stopped = 0;
    float rested = 0;
    QString log;
};

// Drags `strip` 60 points towards later times twice, slowly (100 points a second, below a
// flick) and then as a flick, and waits for the glide to end.
StripScrubs scrubStrip(VScrubber *strip);

// Expects each of `lines` as a whole line of `log`, in this order; other lines (other threads,
// the player's time reports) may come in between.
void expectLinesInOrder(const QString &log, const QStringList &lines);

// A time as the console writes it.
QString consoleTime(float seconds);
