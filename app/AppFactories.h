#pragma once

#include "editor/MainScreenFactories.h"

// The main screen's factories as the program ships them: the real tools and side screens.
MainScreenFactories appFactories();
