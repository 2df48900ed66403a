#pragma once
// How the C library's heap treats large blocks in a converting process.
//
// A conversion builds each page's output in strings of a few megabytes
// that grow and are freed page after page. By default the allocator serves
// every block past 128 KB with a mapping of its own and gives freed memory
// at the heap's top back at once, so each such string costs fresh pages
// (and their faults) every time it grows; only after the process has freed
// one block of several megabytes does the allocator raise both limits on
// its own. This sets them at the start, to what it would raise them to.

namespace platform {

// Blocks of up to 32 MB come from the heap, and up to 64 MB of free memory
// at its top is kept for the next page. Once per process; does nothing
// where the C library offers no such setting.
void KeepLargeBlocksInHeap();

}  // namespace platform
