/*
 * Implements FileWriter and FileReader over raw POSIX descriptors with one shared buffer size. The
 * writer collects small pieces in buffer_ and drains it through WriteOut. WriteOut loops over
 * partial writes and retries on EINTR. Its first failure sets failed_, after which Write and
 * WriteNow do nothing, and Close reports it. The reader refills buffer_ and hands bytes out from
 * start_. ReadSome empties what is left there before it reads straight into the caller's memory.
 */
#include "platform/file_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace platform {
namespace {

// 1 MiB: the most the writer holds before writing, and the smallest amount the reader asks for
// when it refills.
constexpr size_t kBufferSize = 1 << 20;

}  // namespace

FileWriter::~FileWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileWriter::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) Close();
  fd_ = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
  failed_ = fd_ < 0;
  buffer_.clear();
  return fd_ >= 0;
}

void FileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return;
  // Example: with 1,000,000 bytes buffered, a 100,000-byte piece would pass 1,048,576, so the
  // buffer is flushed and the piece is written directly rather than copied.
  if (buffer_.size() + bytes.size() <= kBufferSize) {
    if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize);
    buffer_ += bytes;
    return;
  }
  // Large pieces go straight to the file, after what is buffered.
  if (Flush()) WriteOut(bytes);
}

void FileWriter::WriteNow(std::string_view bytes) {
  if (fd_ < 0 || failed_) return;
  if (Flush()) WriteOut(bytes);
}

bool FileWriter::Flush() {
  WriteOut(buffer_);
  buffer_.clear();
  return !failed_;
}

void FileWriter::WriteOut(std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0 && !failed_) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes also counts as a failure, so the loop cannot spin without progress.
    if (n <= 0) {
      failed_ = true;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

bool FileWriter::Close() {
  if (fd_ < 0) return false;
  Flush();
  // fd_ is reset even when close fails, so a second Close returns false.
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return closed && !failed_;
}

FileReader::~FileReader() { Close(); }

bool FileReader::Open(const std::filesystem::path& path) {
  Close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd_ >= 0;
}

bool FileReader::Read(size_t count, std::string& bytes) {
  bytes.clear();
  if (fd_ < 0) return false;
  while (bytes.size() < count) {
    if (start_ == buffer_.size()) {
      // A request larger than the buffer grows it to the remaining count. The read may still
      // return fewer bytes, and the loop then refills again.
      buffer_.resize(std::max(kBufferSize, count - bytes.size()));
      start_ = 0;
      ssize_t n;
      do {
        n = ::read(fd_, buffer_.data(), buffer_.size());
      } while (n < 0 && errno == EINTR);
      buffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
      // Bytes already appended stay in `bytes` although the result is false. The buffer is left
      // empty, so the next call reads again.
      if (n <= 0) return false;
    }
    const size_t take = std::min(count - bytes.size(), buffer_.size() - start_);
    bytes.append(buffer_, start_, take);
    start_ += take;
  }
  return true;
}

ptrdiff_t FileReader::ReadSome(char* room, size_t size) {
  if (fd_ < 0) return -1;
  // Buffered bytes come first so the file's order is kept; such a call returns only those, even
  // when fewer than `size`.
  if (start_ < buffer_.size()) {
    const size_t take = std::min(size, buffer_.size() - start_);
    std::copy_n(buffer_.data() + start_, take, room);
    start_ += take;
    return static_cast<ptrdiff_t>(take);
  }
  ssize_t n;
  do {
    n = ::read(fd_, room, size);
  } while (n < 0 && errno == EINTR);
  return n < 0 ? -1 : static_cast<ptrdiff_t>(n);
}

void FileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  start_ = 0;
}

}  // namespace platform
