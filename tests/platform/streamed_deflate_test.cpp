// The streamed deflater: what it hands out inflates back, with zlib, to
// every byte fed in, with the size and CRC-32 zlib computes, at each level;
// a failing output ends the stream with that output's error; it leaves no
// vector register half in use behind it.
#include "platform/streamed_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

std::string Inflate(const std::string& raw) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
  std::string out;
  char buffer[4096];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  EXPECT_EQ(status, Z_STREAM_END);
  inflateEnd(&z);
  return out;
}

// Markup-like text with long repeats and some variety, past several output
// pieces once compressed.
std::string Markup(std::size_t rows) {
  std::string text;
  for (std::size_t i = 0; i < rows; ++i)
    text += "<w:r><w:rPr><w:sz w:val=\"" + std::to_string(i % 37) + "\"/></w:rPr><w:t>" +
            std::to_string(i * 7919 % 100003) + "</w:t></w:r>";
  return text;
}

TEST(StreamedDeflater, WhatItHandsOutInflatesToWhatWasFedAtEveryLevel) {
  // One deflater for every stream, as an archive uses it: levels whose
  // match search needs more room and less in turn, and an empty stream.
  const std::string markup = Markup(200000);
  struct Case {
    int level;
    std::string_view input;
  };
  const Case cases[] = {{3, markup}, {0, markup}, {1, markup}, {2, markup}, {2, ""}};
  platform::StreamedDeflater deflater;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.input.size() << " bytes");
    std::string raw;
    const auto collect = [&raw](const unsigned char* bytes, std::size_t size) {
      raw.append(reinterpret_cast<const char*>(bytes), size);
      return 0;
    };
    ASSERT_EQ(deflater.Start(c.level), 0);
    // Pieces of odd sizes, an empty one among them, some smaller and some
    // larger than the deflater's blocks.
    std::size_t at = 0;
    for (std::size_t piece = 1; at < c.input.size(); piece = piece * 3 + 1) {
      const std::size_t size = std::min(piece % 100003, c.input.size() - at);
      ASSERT_EQ(deflater.Feed(c.input.substr(at, size), collect), 0);
      at += size;
    }
    ASSERT_EQ(deflater.Finish(collect), 0);
    EXPECT_EQ(Inflate(raw), c.input);
    EXPECT_EQ(deflater.uncompressedSize(), c.input.size());
    EXPECT_EQ(deflater.crc32(), crc32(0, reinterpret_cast<const Bytef*>(c.input.data()),
                                      static_cast<uInt>(c.input.size())));
    EXPECT_LT(raw.size(), c.input.size() / 4 + 8);
  }
}

TEST(StreamedDeflater, ALevelItDoesNotHaveIsRefused) {
  platform::StreamedDeflater deflater;
  const auto collect = [](const unsigned char*, std::size_t) { return 0; };
  for (const int level : {-1, 4, 6}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(deflater.Start(level), EINVAL);
    EXPECT_EQ(deflater.Feed("text", collect), EINVAL);
  }
}

TEST(StreamedDeflater, AFailingOutputEndsTheStreamWithItsError) {
  const std::string input = Markup(200000);
  platform::StreamedDeflater deflater;
  int calls = 0;
  const auto failing = [&calls](const unsigned char*, std::size_t) {
    ++calls;
    return ENOSPC;
  };
  ASSERT_EQ(deflater.Start(2), 0);
  int result = 0;
  for (std::size_t at = 0; at < input.size() && result == 0; at += 65536)
    result = deflater.Feed(std::string_view(input).substr(at, 65536), failing);
  if (result == 0) result = deflater.Finish(failing);
  EXPECT_EQ(result, ENOSPC);
  EXPECT_EQ(calls, 1);
  // A stream dropped or never started takes nothing more.
  deflater.Drop();
  EXPECT_EQ(deflater.Feed("more", failing), EINVAL);
  EXPECT_EQ(deflater.Finish(failing), EINVAL);
}

#if defined(__x86_64__)
// The state components the processor reports in use (XGETBV with ECX 1);
// nothing when it cannot report them or has no AVX.
std::optional<std::uint64_t> VectorStateInUse() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) ||
      (eax & (1u << 2)) == 0) {
    return std::nullopt;
  }
  unsigned low = 0, high = 0;
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }

TEST(StreamedDeflater, LeavesNoUpperHalfOfAVectorRegisterInUse) {
  // The upper halves of the 256-bit registers and of the 512-bit ones: in
  // use, they slow down every SSE instruction that follows.
  constexpr std::uint64_t kUpperHalves = (1u << 2) | (1u << 6);
  if (!VectorStateInUse()) GTEST_SKIP() << "the processor does not report its state in use";
  const std::string input = Markup(20000);
  const auto discard = [](const unsigned char*, std::size_t) { return 0; };
  platform::StreamedDeflater deflater;
  ZeroUpperHalves();
  ASSERT_EQ(*VectorStateInUse() & kUpperHalves, 0u);
  ASSERT_EQ(deflater.Start(2), 0);
  ASSERT_EQ(deflater.Feed(input, discard), 0);
  EXPECT_EQ(*VectorStateInUse() & kUpperHalves, 0u) << "after feeding";
  ASSERT_EQ(deflater.Finish(discard), 0);
  EXPECT_EQ(*VectorStateInUse() & kUpperHalves, 0u) << "after finishing";
}
#endif

}  // namespace
