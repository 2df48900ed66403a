#pragma once
// Deflates an entry's bytes as they come, with zlib, into a raw Deflate
// stream handed out in pieces, and keeps the size and CRC-32 of what it
// took, for entries too large to be compressed whole.
//
// At zlib's default level the match search is tuned for markup: a longer
// "nice" match and a shorter chain of candidates. On Office XML that gives
// the same size within a few bytes per megabyte in about a fifth less time,
// because the long repeats of markup end the search early anyway.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

class StreamedDeflater {
 public:
  // Takes compressed bytes; returns 0, or an errno value that ends the
  // stream.
  using Output = std::function<int(const unsigned char* bytes, std::size_t size)>;

  StreamedDeflater();
  ~StreamedDeflater();
  StreamedDeflater(const StreamedDeflater&) = delete;
  StreamedDeflater& operator=(const StreamedDeflater&) = delete;

  // Starts a new stream at zlib's `level` (1 to 9, or -1 for its default);
  // a stream still running is dropped. 0, or ENOMEM.
  int Start(int level);
  // Compresses `bytes`; what is ready goes to `output`. 0, or the first
  // errno of `output` (or EIO).
  int Feed(std::string_view bytes, const Output& output);
  // Ends the stream: the rest goes to `output`. 0 or an errno value.
  int Finish(const Output& output);
  // Drops a running stream without output.
  void Drop();

  std::uint64_t uncompressedSize() const { return size_; }
  std::uint32_t crc32() const { return crc_; }

 private:
  int Run(int flush, const Output& output);

  struct Stream;
  std::unique_ptr<Stream> stream_;
  bool running_ = false;
  std::uint64_t size_ = 0;
  std::uint32_t crc_ = 0;
};

}  // namespace platform
