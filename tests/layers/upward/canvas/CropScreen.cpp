// A feature folder that reaches across to another beside it. Its own folder's header and a
// lower layer's are its to include.
#include "canvas/CropScreen.h"
#include "shared/CropRectRules.h"
#include "geometry/NCropRectView.h"
