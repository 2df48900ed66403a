#pragma once
// Files written and read piece by piece, for data too large to hold in
// memory at once: a buffered writer that remembers its first failure and
// reports it when closed, and a buffered reader of exact byte counts.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class FileWriter {
 public:
  FileWriter() = default;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  // Closes a file still open; its result is lost (call Close to see it).
  ~FileWriter();

  // Creates the file (mode 0600), or empties an existing one. False when it
  // cannot be opened; a writer already open is closed first.
  bool Open(const std::filesystem::path& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Appends the bytes. After a failure (a full disk) nothing more is
  // written, and Close reports it.
  void Write(std::string_view bytes);
  // Writes the bytes to the file now, after what is buffered: for a caller
  // that gathers its pieces itself, so that they are not copied into the
  // buffer first. A failure is kept as Write's.
  void WriteNow(std::string_view bytes);
  // Writes out what is buffered and closes the file; false when the file
  // was never opened or any write or the close failed.
  bool Close();

 private:
  bool Flush();
  void WriteOut(std::string_view bytes);

  int fd_ = -1;
  bool failed_ = false;
  std::string buffer_;
};

class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // False when the file cannot be opened.
  bool Open(const std::filesystem::path& path);
  // Replaces `bytes` with the next `count` bytes of the file; false when
  // fewer are left or reading fails.
  bool Read(size_t count, std::string& bytes);
  // Reads the next bytes of the file, at most `size`, into `room` (straight
  // from the file when nothing is buffered). How many it read: 0 at the
  // end of the file, -1 when reading fails.
  ptrdiff_t ReadSome(char* room, size_t size);
  void Close();

 private:
  int fd_ = -1;
  std::string buffer_;  // read from the file, not yet handed out
  size_t start_ = 0;    // the first byte of buffer_ not yet handed out
};

}  // namespace platform
