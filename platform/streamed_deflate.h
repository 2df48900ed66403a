#pragma once
// Deflates an entry's bytes as they come into a raw Deflate stream handed
// out in pieces, and keeps the size and CRC-32 of what it took; and
// inflates such a stream as its bytes come. One
// deflater serves every entry of an archive in turn, small or large, so its
// state and buffers are allocated once.
//
// The compressor is ISA-L's (igzip), which picks the fastest code path the
// processor offers at run time: its bytes can differ from one machine to
// another, while always inflating to the same input. On one machine they
// depend only on the input and the level, not on how the input is cut into
// pieces: the pieces are gathered into blocks of one size before they are
// compressed, which also keeps the compressor from working on scraps.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

class StreamedDeflater {
 public:
  // The compression levels: 0 (fastest, largest) to 3 (slowest,
  // smallest). On Office markup level 1 and 2 take about the same time and
  // give a stream about 5 % smaller than zlib's fastest level; level 3 takes
  // four to seven times as long for about 3 % less.
  static constexpr int kFastestLevel = 0;
  static constexpr int kSmallestLevel = 3;

  // Input is compressed in blocks of this many bytes. Whole blocks fed
  // while no bytes of a block wait are compressed where they stand; any
  // other bytes are first copied to where they wait for their block.
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  // Takes compressed bytes; returns 0, or an errno value that ends the
  // stream.
  using Output = std::function<int(const unsigned char* bytes, std::size_t size)>;

  StreamedDeflater();
  ~StreamedDeflater();
  StreamedDeflater(const StreamedDeflater&) = delete;
  StreamedDeflater& operator=(const StreamedDeflater&) = delete;

  // Starts a new stream at `level` (kFastestLevel to kSmallestLevel); a
  // stream still running is dropped. 0, EINVAL (another level) or ENOMEM.
  int Start(int level);
  // Compresses `bytes`; what is ready goes to `output`. 0, or the first
  // errno of `output` (or EIO).
  int Feed(std::string_view bytes, const Output& output);
  // Writes bytes for the stream straight where they wait for the
  // compressor: handed the room left there, writes at most that many
  // bytes and returns how many, 0 when nothing more fits (or is left).
  using Maker = std::function<std::size_t(char* room, std::size_t size)>;
  // Compresses what `make` writes, until it writes nothing: bytes made for
  // the stream alone (converted text) are not copied once more. The stream
  // is the one Feed gives for the same bytes. 0, or as Feed.
  int FeedMade(const Maker& make, const Output& output);
  // Ends the stream: the rest goes to `output`. 0 or an errno value.
  int Finish(const Output& output);
  // Drops a running stream without output.
  void Drop() { running_ = false; }

  std::uint64_t uncompressedSize() const { return size_; }
  std::uint32_t crc32() const { return crc_; }

 private:
  int Compress(const unsigned char* bytes, std::size_t size, bool last, const Output& output);
  int HandOut(const Output& output);

  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::unique_ptr<unsigned char[]> levelBuffer_;  // the match search's tables
  std::size_t levelBufferSize_ = 0;
  bool running_ = false;
  std::uint64_t size_ = 0;
  std::uint32_t crc_ = 0;
};

// Inflates a raw Deflate stream (as StreamedDeflater writes it) fed in
// pieces of any size, handing its bytes out in pieces of at most 64 KB, and
// keeps their size and CRC-32 (computed as StreamedDeflater's), so that a
// reader can check it got back exactly what was written. ISA-L's inflater.
class StreamedInflater {
 public:
  // Takes inflated bytes; false ends the stream.
  using Output = std::function<bool(std::string_view bytes)>;

  StreamedInflater();
  ~StreamedInflater();
  StreamedInflater(const StreamedInflater&) = delete;
  StreamedInflater& operator=(const StreamedInflater&) = delete;

  // Starts a new stream; one still running is dropped.
  void Start();
  // Inflates the stream's next compressed bytes; what they give goes to
  // `output`. False when the bytes are not a valid Deflate stream, when
  // bytes follow the end of the stream, when `output` returns false, or
  // when no stream runs; the stream is then over.
  bool Feed(std::string_view bytes, const Output& output);
  // True once the stream's last block has been inflated and handed out.
  bool Ended() const { return ended_; }

  std::uint64_t size() const { return size_; }
  std::uint32_t crc32() const { return crc_; }

 private:
  bool Inflate(std::string_view bytes, const Output& output);

  struct Stream;
  std::unique_ptr<Stream> stream_;
  bool running_ = false;
  bool ended_ = false;
  std::uint64_t size_ = 0;
  std::uint32_t crc_ = 0;
};

}  // namespace platform
