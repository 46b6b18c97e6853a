#pragma once

#include <QString>

// One function per kind of generated resource: each writes its files into `folder` and
// returns false, with a message on standard error, when a file cannot be written.

// "lookup.png" (grey table) and "lookup2.png" (identity table).
bool writeLookupTables(const QString &folder);

// "sample.mp4": the clip the editor opens at start, made from code (SampleScene.h).
bool writeSampleVideo(const QString &folder);

// The item bar's and navigation bar's icons, white on transparent, each as "name.png" and a
// double-scale "name@2x.png".
bool writeIcons(const QString &folder);
