#include "platform/whole_file_deflate.h"

#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// Grows `buffer` to hold at least `needed` bytes, keeping its first `kept`.
void Reserve(std::unique_ptr<unsigned char[]>& buffer, std::size_t& capacity, std::size_t needed,
             std::size_t kept) {
  if (needed <= capacity) return;
  auto grown = std::make_unique_for_overwrite<unsigned char[]>(needed);
  std::copy_n(buffer.get(), kept, grown.get());
  buffer = std::move(grown);
  capacity = needed;
}

}  // namespace

WholeFileDeflater::WholeFileDeflater(int level) : level_(level) {}

WholeFileDeflater::~WholeFileDeflater() { libdeflate_free_compressor(compressor_); }

int WholeFileDeflater::ReadAll(int fd, std::size_t sizeHint) {
  inputSize_ = 0;
  // One byte more than expected, so that the end of the file is seen
  // without growing the buffer.
  Reserve(input_, inputCapacity_, sizeHint + 1, 0);
  while (true) {
    if (inputSize_ == inputCapacity_) {
      Reserve(input_, inputCapacity_, 2 * inputCapacity_, inputSize_);
    }
    const ssize_t n = ::read(fd, input_.get() + inputSize_, inputCapacity_ - inputSize_);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    inputSize_ += static_cast<std::size_t>(n);
  }
}

int WholeFileDeflater::Deflate(int fd, std::size_t sizeHint) {
  compressedSize_ = 0;
  if (const int read = ReadAll(fd, sizeHint); read != 0) return read;
  return Compress(input_.get(), inputSize_);
}

int WholeFileDeflater::DeflateBytes(std::string_view bytes) {
  compressedSize_ = 0;
  inputSize_ = bytes.size();
  return Compress(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

int WholeFileDeflater::Compress(const unsigned char* bytes, std::size_t size) {
  if (compressor_ == nullptr) {
    compressor_ = libdeflate_alloc_compressor(level_);
    if (compressor_ == nullptr) return ENOMEM;
  }
  const std::size_t bound = libdeflate_deflate_compress_bound(compressor_, size);
  Reserve(output_, outputCapacity_, bound, 0);
  // Within the worst-case bound the compression cannot run out of room.
  compressedSize_ = libdeflate_deflate_compress(compressor_, bytes, size, output_.get(),
                                                outputCapacity_);
  if (compressedSize_ == 0) return EIO;
  crc32_ = libdeflate_crc32(0, bytes, size);
  return 0;
}

}  // namespace platform
