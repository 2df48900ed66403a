#pragma once
// Deflates a file's (or a buffer's) bytes in one pass over all of them, with libdeflate:
// much faster than a streaming compressor at the same size, but it needs the
// whole input in memory and an output buffer of the worst-case size. One
// deflater keeps its compressor and both buffers for the next file, so that
// a package of many parts allocates them once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct libdeflate_compressor;

namespace platform {

class WholeFileDeflater {
 public:
  // `level` is libdeflate's: 1 (fastest) to 12 (smallest).
  explicit WholeFileDeflater(int level);
  ~WholeFileDeflater();
  WholeFileDeflater(const WholeFileDeflater&) = delete;
  WholeFileDeflater& operator=(const WholeFileDeflater&) = delete;

  // Reads the open file `fd` from where it stands to its end (`sizeHint`
  // bytes expected; more or fewer are taken as they come) and deflates them
  // as one raw Deflate stream. 0 on success, else the errno of the failed
  // read, or ENOMEM when the compressor cannot be made.
  int Deflate(int fd, std::size_t sizeHint);

  // Deflates `bytes`, which stay where they are. 0, else ENOMEM or EIO.
  int DeflateBytes(std::string_view bytes);

  // The last Deflate's result: the compressed stream, and the size and
  // CRC-32 of the bytes taken.
  std::span<const unsigned char> compressed() const { return {output_.get(), compressedSize_}; }
  std::size_t uncompressedSize() const { return inputSize_; }
  std::uint32_t crc32() const { return crc32_; }

 private:
  int ReadAll(int fd, std::size_t sizeHint);
  int Compress(const unsigned char* bytes, std::size_t size);

  int level_;
  libdeflate_compressor* compressor_ = nullptr;
  // Allocated without being cleared: the pages of the output buffer that
  // the compressed stream never reaches are never touched, so they cost no
  // memory.
  std::unique_ptr<unsigned char[]> input_;
  std::size_t inputCapacity_ = 0;
  std::size_t inputSize_ = 0;
  std::unique_ptr<unsigned char[]> output_;
  std::size_t outputCapacity_ = 0;
  std::size_t compressedSize_ = 0;
  std::uint32_t crc32_ = 0;
};

}  // namespace platform
