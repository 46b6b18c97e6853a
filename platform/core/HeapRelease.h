#pragma once

namespace core {

// How the process gives memory back to the system. A 3840 x 2160 picture is 12 MB as NV12 and
// 33 MB as RGBA: blocks of that kind, once freed, otherwise stay in the allocator's arenas
// (one per thread that allocated them), and an editor that exported once kept hundreds of MB
// it no longer used.

// Makes every block of 1 MB or more a mapping of its own, returned to the system when freed.
// Call once at start, before pictures are decoded.
void mapLargeBlocksApart();

// Returns the free memory at the top and in the middle of the allocator's arenas to the
// system: after an export, whose threads freed their frames. Any thread.
void trimHeap();

} // namespace core
