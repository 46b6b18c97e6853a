#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"

// A transform and size pair that a history can carry as its status.
struct EditStatus {
    core::AffineTransform trans;
    core::Size ds;
};
