#pragma once

#include "screens/side/GGITEM.h"

#include <span>

// The five entries compiled into the app: other apps of the maker, whose icons ship among the
// app's resources. Two have no description.
std::span<const GGITEM> promoBuiltinItems();
