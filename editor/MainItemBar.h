#pragma once

#include "editor/QKItemInfo.h"

#include <span>

// The main screen's item-bar entries in bar order; the tag, not the position, picks the action.
std::span<const QKItemInfo> mainItemBarEntries();
