#pragma once

#include <QString>

namespace gpu {

// The text of a shader resource, read once and kept; empty (with a console line) when missing.
// Processing thread only.
QString shaderText(const QString &resource);

} // namespace gpu
