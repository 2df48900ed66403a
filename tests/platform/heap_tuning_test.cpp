/*
 * Tests ParseMappedRange on lines shaped like those of /proc/self/maps, including lines it must
 * refuse. It also checks that the heap serving the calling thread's blocks is marked for huge
 * pages, both on the main thread and on a new one. MappingHolding finds the mapping that holds an
 * address in /proc/self/smaps and returns its VmFlags line. The huge-page test is skipped when the
 * kernel's transparent huge page mode is never, or when the address sanitizer's allocator serves
 * the blocks.
 */
#include "platform/heap_tuning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/address_sanitizer.h"

namespace {

TEST(MappedRange, ReadsTheLinesOfTheProcessMap) {
  struct Case {
    const char* line;
    std::uintptr_t start;
    std::uintptr_t end;
    bool writable;
    bool anonymous;
    bool mainHeap;
  };
  // The cases cover padding after the inode, a bare line, a mapping with no access, a path
  // containing a blank, and the bracketed [heap] and [stack] names; only [heap] sets mainHeap.
  const Case cases[] = {
      {"55d0c0a00000-55d0c2e00000 rw-p 00000000 00:00 0                          [heap]",
       0x55d0c0a00000, 0x55d0c2e00000, true, true, true},
      {"7f3a40000000-7f3a40221000 rw-p 00000000 00:00 0 ", 0x7f3a40000000, 0x7f3a40221000, true,
       true, false},
      {"7f3a40221000-7f3a44000000 ---p 00000000 00:00 0", 0x7f3a40221000, 0x7f3a44000000, false,
       true, false},
      {"7f3a4c000000-7f3a4c021000 r-xp 00002000 fd:01 1234567   /usr/lib/lib with blank.so",
       0x7f3a4c000000, 0x7f3a4c021000, false, false, false},
      {"7ffd1e2f0000-7ffd1e311000 rw-p 00000000 00:00 0                          [stack]",
       0x7ffd1e2f0000, 0x7ffd1e311000, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<platform::MappedRange> range = platform::ParseMappedRange(c.line);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->start, c.start);
    EXPECT_EQ(range->end, c.end);
    EXPECT_EQ(range->writable, c.writable);
    EXPECT_EQ(range->anonymous, c.anonymous);
    EXPECT_EQ(range->mainHeap, c.mainHeap);
  }
}

TEST(MappedRange, RefusesLinesItCannotRead) {
  // Refused lines: an empty line, a missing end address, a start that is not hex, an end below the
  // start, and a line that stops after the permissions.
  for (const char* line : {"", "7f3a40000000 rw-p 00000000 00:00 0", "zz-7f3a40221000 rw-p 0 00:00 0",
                           "7f3a40221000-7f3a40000000 rw-p 00000000 00:00 0",
                           "7f3a40000000-7f3a40221000 rw-p"}) {
    EXPECT_FALSE(platform::ParseMappedRange(line)) << line;
  }
}

// The mapping that holds `address` with the kernel's flags of it, from
// /proc/self/smaps; nothing when not found.
struct FlaggedMapping {
  platform::MappedRange range;
  std::string flags;
};
std::optional<FlaggedMapping> MappingHolding(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  std::optional<platform::MappedRange> holder;
  while (std::getline(smaps, line)) {
    // Each mapping header starts a new mapping, so holder is cleared first and is set only when
    // the address falls in [start, end).
    if (const auto range = platform::ParseMappedRange(line)) {
      holder.reset();
      if (range->start <= wanted && wanted < range->end) holder = range;
    } else if (holder && line.rfind("VmFlags:", 0) == 0) {
      // The text after "VmFlags:" begins with a blank, and a blank is added at the end, so " hg "
      // matches the flag wherever it stands, the last one included.
      return FlaggedMapping{*holder, line.substr(8) + " "};
    }
  }
  return std::nullopt;
}

bool KernelGivesHugePagesOnRequest() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text;
  std::getline(mode, text);
  // The kernel brackets the mode in force; an empty text means the file could not be read and
  // counts as no.
  return text.find("[never]") == std::string::npos && !text.empty();
}

#if defined(SHEETMILL_ADDRESS_SANITIZER)
constexpr bool kSanitizerServesBlocks = true;
#else
constexpr bool kSanitizerServesBlocks = false;
#endif

// The start of the heap a thread's blocks come from is marked for huge
// pages, whether it is the process's main heap or a thread's own, and no
// more than its first 8 MB: the marked part is a mapping of its own.
TEST(HugePageHeap, MarksTheStartOfTheCallingThreadsHeap) {
  if (!KernelGivesHugePagesOnRequest()) GTEST_SKIP() << "the kernel gives no huge pages";
  if (kSanitizerServesBlocks) GTEST_SKIP() << "the sanitizer's allocator serves the blocks";
  platform::KeepLargeBlocksInHeap();
  auto marksOwnHeap = [] {
    const bool requested = platform::BackThreadHeapWithHugePages();
    char* small = static_cast<char*>(std::malloc(64));
    const std::optional<FlaggedMapping> holder = MappingHolding(small);
    std::free(small);
    // 8 << 20 is 8388608 bytes: the marked part must be no larger than the first 8 MB.
    return requested && holder && holder->flags.find(" hg ") != std::string::npos &&
           holder->range.end - holder->range.start <= (std::size_t{8} << 20);
  };
  EXPECT_TRUE(marksOwnHeap());
  bool onThread = false;
  // A new thread is used so that its own heap, not only the main one, is checked.
  std::thread thread([&] { onThread = marksOwnHeap(); });
  thread.join();
  EXPECT_TRUE(onThread);
}

}  // namespace
