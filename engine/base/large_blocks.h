// The process's policy for large blocks of memory, shared by the programs that run the game (hosts, benchmarks).
#pragma once

namespace lume {

// Decoded pictures, canvases and the frame are blocks of a megabyte and more that come and go with every scene.
// glibc maps such a block from the system, but once one is freed it raises its threshold and takes later ones from
// its heap, which gives back little of what is freed: from this call on a block this large or larger is always
// mapped, so it goes back to the system the moment it is freed, the memory held follows what the game holds, and
// every large picture starts on a page of its own.
void mapLargeBlocks();

}  // namespace lume
