#pragma once

#include <QString>

namespace core {

// A hidden name beside `output` for the file while it is being written, so an unfinished file
// never carries the output's name: ".<name>.<marker>-<process>-<count>.<extension>". The
// extension stays, as muxers choose their format by it. Unique within the process. Any thread.
QString partialFilePath(const QString &output, const QString &marker);

} // namespace core
