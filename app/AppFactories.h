#pragma once

#include "dubbing/SoundTrimScreen.h"
#include "editor/MainScreenFactories.h"

// The main screen's factories as the program ships them: the real tools and side screens.
MainScreenFactories appFactories();

// The trim screen the dubbing screens cut a chosen sound on.
SoundTrimScreen soundTrimScreen();
