// A flow that reaches into the main screen's own header instead of its interface.
#include "editor/CaptureViewController.h"
