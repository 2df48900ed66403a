#include "platform/heap_tuning.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace platform {

namespace {

// The part of a heap backed by huge pages: its first 8 MB, where the small
// blocks a conversion walks page after page lie (the page model, the
// engine's objects), as they are taken first and reused. Past it lie the
// large buffers of the writers, written once in order, which gain little
// from huge pages; and a 2 MB page is taken whole once written, so marking
// them would raise the peak memory of the writers that hold most.
constexpr std::size_t kHugePageSpan = std::size_t{8} << 20;

// Opens the span at once: the heap keeps it once freed
// (KeepLargeBlocksInHeap), and memory is taken only where it is written.
void GiveHeapItsSpan() {
  if (void* room = std::malloc(kHugePageSpan)) std::free(room);
}

// Reads the view as one hexadecimal number, or nothing.
std::optional<std::uintptr_t> ReadHex(std::string_view text) {
  std::uintptr_t value = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || rest != text.data() + text.size()) return std::nullopt;
  return value;
}

// The field of `line` from `pos` to the next blank, and `pos` moved past
// the blanks after it.
std::string_view NextField(std::string_view line, std::size_t& pos) {
  const std::size_t start = line.find_first_not_of(' ', pos);
  if (start == std::string_view::npos) {
    pos = line.size();
    return {};
  }
  const std::size_t end = std::min(line.find(' ', start), line.size());
  pos = end;
  return line.substr(start, end - start);
}

#if defined(__GLIBC__)
// The memory of this process's map that holds `address`: the mapping with
// the mapping right after it when that one adjoins it, or for an address
// in the main heap every mapping of the main heap (a process forked off
// holds its parent's part and its own as two mappings); nothing when the
// map cannot be read or holds no such mapping.
std::optional<MappedRange> FindHeapOf(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  std::optional<MappedRange> holder;
  std::optional<MappedRange> mainHeap;
  bool holderIsLast = false;
  while (std::getline(maps, line)) {
    const std::optional<MappedRange> range = ParseMappedRange(line);
    if (!range) continue;
    if (holderIsLast && range->start == holder->end && range->anonymous && !range->writable &&
        !range->mainHeap)
      holder->end = range->end;
    holderIsLast = false;
    if (range->mainHeap) {
      if (!mainHeap) mainHeap = range;
      mainHeap->end = range->end;
    }
    if (range->start <= address && address < range->end) {
      holder = range;
      holderIsLast = true;
    }
  }
  if (holder && holder->mainHeap) return mainHeap;
  return holder;
}
#endif

}  // namespace

std::optional<MappedRange> ParseMappedRange(std::string_view line) {
  std::size_t pos = 0;
  const std::string_view span = NextField(line, pos);
  const std::string_view permissions = NextField(line, pos);
  NextField(line, pos);  // offset
  NextField(line, pos);  // device
  const std::string_view inode = NextField(line, pos);
  const std::size_t dash = span.find('-');
  if (dash == std::string_view::npos || permissions.size() < 4 || inode.empty()) return std::nullopt;
  const std::optional<std::uintptr_t> start = ReadHex(span.substr(0, dash));
  const std::optional<std::uintptr_t> end = ReadHex(span.substr(dash + 1));
  if (!start || !end || *end <= *start) return std::nullopt;
  const std::size_t pathStart = line.find_first_not_of(' ', pos);
  const std::string_view path =
      pathStart == std::string_view::npos ? std::string_view() : line.substr(pathStart);
  MappedRange range;
  range.start = *start;
  range.end = *end;
  range.writable = permissions[1] == 'w';
  range.mainHeap = path == "[heap]";
  range.anonymous = inode == "0" && (path.empty() || range.mainHeap);
  return range;
}

void KeepLargeBlocksInHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
#if defined(__GLIBC__)
    constexpr int kLargestHeapBlock = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);
#endif
  });
}

bool BackThreadHeapWithHugePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  // A block from the thread's own heap tells where that heap lies.
  void* probe = std::malloc(64);
  if (probe == nullptr) return false;
  const auto address = reinterpret_cast<std::uintptr_t>(probe);
  std::free(probe);
  const std::optional<MappedRange> found = FindHeapOf(address);
  if (!found || !found->anonymous || !found->writable) return false;
  // The main heap grows by extending its mapping, and an extension would
  // not carry the request: it is given its span first.
  if (found->mainHeap) GiveHeapItsSpan();
  const std::optional<MappedRange> heap = found->mainHeap ? FindHeapOf(address) : found;
  if (!heap) return false;
  const std::size_t marked = std::min<std::size_t>(heap->end - heap->start, kHugePageSpan);
  const bool requested = madvise(reinterpret_cast<void*>(heap->start), marked, MADV_HUGEPAGE) == 0;
  // A thread's heap opens its reserved rest a little at a time as it grows,
  // and a 2 MB page is given only where the open part holds all of it: the
  // span is opened at once, after the request, which its rest carries.
  if (!found->mainHeap) GiveHeapItsSpan();
  return requested;
#else
  return false;
#endif
}

}  // namespace platform
