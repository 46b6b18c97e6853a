// A platform piece that includes subsystem code.
#include "engine/EditCmd.h"
