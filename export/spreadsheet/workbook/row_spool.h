#pragma once
// Rows of text kept until the part they belong to can be written, so that
// a whole document's rows never have to be held in memory: a worksheet's
// rows before its column count is known, the shared-string entries before
// their count is. Each row is its text and a number (the positions it
// fills). Rows stay in memory up to a limit; beyond it they all go on into
// a file (through the file writer's buffer); what each row keeps in memory
// then is eight bytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_streams.h"

class RowSpool {
 public:
  static constexpr size_t kDefaultMemoryLimit = 1 << 20;

  // Rows beyond the memory limit go into a file of their own in `folder` (a
  // private folder), made when first needed and deleted by Drain or the
  // destructor. Without a folder every row stays in memory.
  explicit RowSpool(std::filesystem::path folder = {}, size_t memoryLimit = kDefaultMemoryLimit);
  RowSpool(const RowSpool&) = delete;
  RowSpool& operator=(const RowSpool&) = delete;
  ~RowSpool();

  // Empties the spool and sets where later rows go beyond which limit.
  void Reset(std::filesystem::path folder, size_t memoryLimit = kDefaultMemoryLimit);
  // Empties the spool; its folder and limit stay.
  void Clear();

  void Append(std::string_view text, uint32_t positions = 0);
  size_t RowCount() const { return rows_.size(); }
  // Something could not be written to the file; Drain then fails, and no
  // row is kept any more.
  bool Failed() const { return failed_; }

  // Hands every row back in order and empties the spool. False when the
  // rows could not be kept or read back, or `visit` returned false (which
  // ends the walk).
  bool Drain(const std::function<bool(std::string_view text, uint32_t positions)>& visit);

 private:
  struct Row {
    uint32_t bytes;
    uint32_t positions;
  };
  void MoveMemoryToFile();

  std::filesystem::path folder_;
  std::filesystem::path file_;  // once made
  size_t memoryLimit_;
  std::vector<Row> rows_;
  size_t rowsInFile_ = 0;  // the first rows_ are in the file, the rest in memory_
  std::string memory_;
  std::optional<platform::FileWriter> writer_;  // while rows go into the file
  bool failed_ = false;
};

// Text kept until the part it belongs to can be written, where only the
// whole counts (a sheet's rows, the shared strings). It stays in memory up
// to a limit; beyond it, what memory holds goes on into a file of the
// folder, written straight from memory, and memory gathers the next
// stretch. So what stays in memory never passes the limit (one longer
// piece aside), and every byte is copied once on its way to the file.
class TextSpool {
 public:
  // Text beyond the memory limit goes into a file of its own in `folder` (a
  // private folder), made when first needed and deleted by Drain, Clear or
  // the destructor. Without a folder all the text stays in memory.
  explicit TextSpool(std::filesystem::path folder = {},
                     size_t memoryLimit = RowSpool::kDefaultMemoryLimit);
  TextSpool(const TextSpool&) = delete;
  TextSpool& operator=(const TextSpool&) = delete;
  ~TextSpool();

  // Empties the spool, gives its memory back, and sets where its text goes
  // beyond which memory limit.
  void Reset(std::filesystem::path folder, size_t memoryLimit = RowSpool::kDefaultMemoryLimit);
  // Empties the spool; its folder and limit stay, and so does its memory's
  // room (up to the limit), for the next text: a spool is filled and
  // drained once a sheet.
  void Clear();
  void Append(std::string_view text);
  // Something could not be written to the file; Drain then fails, and no
  // text is kept any more.
  bool Failed() const { return failed_; }
  // Hands the text back in order, in pieces, and empties the spool. False
  // when it could not be kept or read back, or `visit` returned false
  // (which ends the walk).
  bool Drain(const std::function<bool(std::string_view text)>& visit);

 private:
  void MoveMemoryToFile();
  bool DrainFile(const std::function<bool(std::string_view text)>& visit);

  std::filesystem::path folder_;
  size_t memoryLimit_;
  std::string memory_;          // the text after what is in the file
  std::filesystem::path file_;  // once made
  size_t bytesInFile_ = 0;
  std::optional<platform::FileWriter> writer_;  // while text goes into the file
  bool failed_ = false;
};
