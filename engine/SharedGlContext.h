#pragma once

#include "platform/gl/GlContext.h"

#include <chrono>
#include <memory>

// The one GL context of the frame pipeline, shared with the filter kit's processing context so
// textures pass between them, and the process-wide GL mutex that keeps it current on one thread
// at a time.

// Makes the shared context (in the kit's share group) and keeps it, replacing any earlier one.
// Called once at launch, before any frame is rendered.
void createSharedGlContext();

// The shared context; null before createSharedGlContext() or when GL is missing.
std::shared_ptr<gl::GlContext> sharedGlContext();

// Makes the shared context current on the calling thread without the mutex: only for the
// kit's callback while the thread that holds the mutex waits for it with the context cleared.
void useSharedGlContext();

// Locks the GL mutex and makes the shared context current. Returns null, with the mutex left
// unlocked, when there is no context or it cannot be made current.
std::shared_ptr<gl::GlContext> lockSharedGlContext();

// The same, giving up (null, the mutex not held) when the mutex is not free within `wait`. The
// main thread locks this way, so a frame that takes long never freezes the screen.
std::shared_ptr<gl::GlContext> lockSharedGlContextFor(std::chrono::milliseconds wait);
// How long the main thread waits for the GL mutex. Holders keep it for one frame's drawing at
// most: nobody holds it while waiting for another thread.
constexpr std::chrono::milliseconds kMainThreadGlWait{2000};

// Clears the thread's current context and unlocks the GL mutex if this thread holds it.
void unlockSharedGlContext();

// The GL mutex alone, without a context change; not recursive.
void lockGlMutex();
void unlockGlMutex();
