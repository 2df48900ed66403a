// The streamed deflater: what it hands out inflates back, with zlib, to
// every byte fed in, with the size and CRC-32 zlib computes, at each level;
// a failing output ends the stream with that output's error; it leaves no
// vector register half in use behind it. The streamed inflater: it gives
// back what the deflater took, whatever pieces its input comes in, and
// refuses a damaged stream; neither leaves a vector register half in use.
#include "platform/streamed_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The raw stream the deflater makes of `input` at `level`, fed at once.
std::string Deflated(std::string_view input, int level) {
  platform::StreamedDeflater deflater;
  std::string raw;
  const auto collect = [&raw](const unsigned char* bytes, std::size_t size) {
    raw.append(reinterpret_cast<const char*>(bytes), size);
    return 0;
  };
  EXPECT_EQ(deflater.Start(level), 0);
  EXPECT_EQ(deflater.Feed(input, collect), 0);
  EXPECT_EQ(deflater.Finish(collect), 0);
  return raw;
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

TEST(StreamedDeflater, BytesMadeInItsRoomGiveTheStreamTheSameBytesFedGive) {
  // Made in pieces of odd sizes, each call of FeedMade taking a few of
  // them, some pieces cut short by the room, with bytes fed between: the
  // stream is the one of the same bytes fed at once.
  const std::string markup = Markup(200000);
  const std::string expected = Deflated(markup, 2);
  platform::StreamedDeflater deflater;
  std::string raw;
  const auto collect = [&raw](const unsigned char* bytes, std::size_t size) {
    raw.append(reinterpret_cast<const char*>(bytes), size);
    return 0;
  };
  ASSERT_EQ(deflater.Start(2), 0);
  std::size_t at = 0;
  std::size_t piece = 1;
  for (int call = 0; at < markup.size(); ++call) {
    if (call % 5 == 4) {
      const std::size_t fed = std::min<std::size_t>(333, markup.size() - at);
      ASSERT_EQ(deflater.Feed(std::string_view(markup).substr(at, fed), collect), 0);
      at += fed;
      continue;
    }
    int piecesLeft = 3;
    const auto make = [&](char* room, std::size_t size) -> std::size_t {
      if (piecesLeft-- == 0) return 0;
      piece = piece * 3 + 1;
      const std::size_t made = std::min({piece % 100003, size, markup.size() - at});
      std::copy_n(markup.data() + at, made, room);
      at += made;
      return made;
    };
    ASSERT_EQ(deflater.FeedMade(make, collect), 0);
  }
  ASSERT_EQ(deflater.Finish(collect), 0);
  EXPECT_EQ(raw, expected);
  EXPECT_EQ(deflater.uncompressedSize(), markup.size());
  EXPECT_EQ(deflater.crc32(), crc32(0, reinterpret_cast<const Bytef*>(markup.data()),
                                    static_cast<uInt>(markup.size())));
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

TEST(StreamedInflater, GivesBackWhatTheDeflaterTookInPiecesOfAtMost64KB) {
  const std::string markup = Markup(200000);
  const std::string incompressible = [] {
    std::string text;
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < 300000; ++i) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      text += static_cast<char>(x);
    }
    return text;
  }();
  struct Case {
    int level;
    std::string_view input;
    std::size_t firstPiece;  // the compressed stream is fed in growing pieces from this size
  };
  const Case cases[] = {{0, markup, 1},     {1, markup, 65536}, {3, markup, 7},
                        {0, incompressible, 1000}, {0, "", 1},        {2, "x", 1}};
  platform::StreamedInflater inflater;  // one for every stream, in turn
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.input.size()
                                    << " bytes, first piece " << c.firstPiece);
    const std::string raw = Deflated(c.input, c.level);
    std::string out;
    std::size_t largest = 0;
    const auto collect = [&out, &largest](std::string_view bytes) {
      out += bytes;
      largest = std::max(largest, bytes.size());
      return true;
    };
    inflater.Start();
    std::size_t at = 0;
    for (std::size_t piece = c.firstPiece; at < raw.size(); piece = piece * 3 + 1) {
      const std::size_t size = std::min(piece, raw.size() - at);
      ASSERT_TRUE(inflater.Feed(std::string_view(raw).substr(at, size), collect)) << at;
      at += size;
    }
    EXPECT_TRUE(inflater.Ended());
    EXPECT_EQ(out, c.input);
    EXPECT_LE(largest, std::size_t{65536});
    EXPECT_EQ(inflater.size(), c.input.size());
    EXPECT_EQ(inflater.crc32(), crc32(0, reinterpret_cast<const Bytef*>(c.input.data()),
                                      static_cast<uInt>(c.input.size())));
  }
}

TEST(StreamedInflater, RefusesADamagedStream) {
  const std::string markup = Markup(20000);
  const std::string raw = Deflated(markup, 1);
  const auto keep = [](std::string_view) { return true; };
  // Cut short: every piece is taken, but the stream never ends.
  {
    platform::StreamedInflater inflater;
    inflater.Start();
    EXPECT_TRUE(inflater.Feed(std::string_view(raw).substr(0, raw.size() / 2), keep));
    EXPECT_FALSE(inflater.Ended());
    EXPECT_LT(inflater.size(), markup.size());
  }
  // Bytes after the end, in the last piece or in one of their own.
  for (const bool apart : {false, true}) {
    SCOPED_TRACE(apart);
    platform::StreamedInflater inflater;
    inflater.Start();
    if (apart) {
      ASSERT_TRUE(inflater.Feed(raw, keep));
      EXPECT_TRUE(inflater.Ended());
      EXPECT_FALSE(inflater.Feed("x", keep));
    } else {
      EXPECT_FALSE(inflater.Feed(raw + "x", keep));
    }
    EXPECT_FALSE(inflater.Feed("", keep)) << "the stream is over";
  }
  // A block of the reserved type (the first byte's bits 1 and 2 both set).
  {
    platform::StreamedInflater inflater;
    inflater.Start();
    std::string broken = raw;
    broken[0] = static_cast<char>(broken[0] | 0x06);
    EXPECT_FALSE(inflater.Feed(broken, keep));
  }
  // An output that refuses ends the stream; so does feeding one never started.
  {
    platform::StreamedInflater inflater;
    EXPECT_FALSE(inflater.Feed(raw, keep));
    inflater.Start();
    int calls = 0;
    EXPECT_FALSE(inflater.Feed(raw, [&calls](std::string_view) {
      ++calls;
      return false;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(inflater.Feed("", keep));
  }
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
  const std::string raw = Deflated(input, 0);
  platform::StreamedInflater inflater;
  inflater.Start();
  ZeroUpperHalves();
  ASSERT_TRUE(inflater.Feed(raw, [](std::string_view) { return true; }));
  ASSERT_TRUE(inflater.Ended());
  EXPECT_EQ(*VectorStateInUse() & kUpperHalves, 0u) << "after inflating";
}
#endif

}  // namespace
