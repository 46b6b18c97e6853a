#pragma once

#include "engine/ColorParam.h"

#include <QImage>

// `still` as the frame cache passes a frame on: the record's frame filters run over it on the
// filter kit, and the result read back. The geometry and canvas tools show a still this way, so
// their preview carries the colour edits a played or exported frame has. `still` itself when the
// record changes nothing, and (with a warning) when the filters cannot run. Waits for the kit;
// main thread.
QImage stillWithColors(const QImage &still, const ColorParam &record);
