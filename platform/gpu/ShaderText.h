#pragma once

#include <QString>

namespace gpu {

// The text of a shader resource, read once and kept; empty (with a warning in reelhue.gpu) when
// missing. Processing thread only.
QString shaderText(const QString &resource);

} // namespace gpu
