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
//
// A page's model, the engine's objects and the output pieces lie spread
// over many megabytes of heap, and every pass over them walks from one 4 KB
// memory page to the next: each takes an entry of the processor's address
// cache, which holds a few thousand. Backed by 2 MB pages, the same heap
// takes a few entries. Where the kernel gives such pages only on request, a
// converting thread asks for them for the part of its heap where those
// small blocks lie.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Blocks of up to 32 MB come from the heap, and up to 64 MB of free memory
// at its top is kept for the next page. Once per process; does nothing
// where the C library offers no such setting.
void KeepLargeBlocksInHeap();

// Asks the kernel to back the first 8 MB of the calling thread's heap with
// huge pages: the start of the mapping the thread's blocks come from, with
// the room reserved for it to grow into, where a conversion's small blocks
// lie. The process's main heap is first given that room (it grows by
// extending its mapping, and an extension would not carry the request), so
// call KeepLargeBlocksInHeap first, which keeps the room in the heap.
// Memory is taken only where it is written, in steps of 2 MB instead of
// 4 KB. True when the request was made; false where the kernel or the C
// library offers no such thing, which costs nothing but speed.
bool BackThreadHeapWithHugePages();

// One line of the process's memory map: the range, whether it may be
// written, and what it maps ("[heap]", a file, or empty for anonymous
// memory).
struct MappedRange {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  bool writable = false;
  bool anonymous = false;
  bool mainHeap = false;
};

// Reads a line of /proc/self/maps ("start-end perms offset dev inode path");
// nothing for a line it cannot read.
std::optional<MappedRange> ParseMappedRange(std::string_view line);

}  // namespace platform
