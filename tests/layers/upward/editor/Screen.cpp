// A main screen that reaches above its layer.
#include "editor/Screen.h"
#include "platform/core/Geometry.h"
#include "tools/ColorTools.h"
