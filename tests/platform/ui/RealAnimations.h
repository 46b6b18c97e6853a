#pragma once

#include "platform/ui/Animation.h"

// Runs real animations while it lives and then restores the test environment's instant switch.
class RealAnimations {
public:
    RealAnimations() { ui::Animation::setInstant(false); }
    ~RealAnimations() { ui::Animation::setInstant(true); }
    RealAnimations(const RealAnimations &) = delete;
    RealAnimations &operator=(const RealAnimations &) = delete;
};
