// The libraries' precompiled headers plus GoogleTest, for the test executables. Qt Test stays
// out: its headers change with each test target's definitions.
#pragma once

#include "LibraryHeaders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
