#include "platform/core/HeapRelease.h"

#include <malloc.h>

namespace core {

namespace {

// Above the blocks of sound, text and small pictures, below any frame of 1280 x 720 or more.
constexpr int kLargeBlockBytes = 1024 * 1024;

} // namespace

void mapLargeBlocksApart()
{
    // A fixed threshold: left to itself, the allocator raises it to the largest block freed so
    // far, and every frame after that comes from an arena that keeps it.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void trimHeap()
{
    malloc_trim(0);
}

} // namespace core
