#include "export/spreadsheet/workbook/row_spool.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/temp_folder.h"

namespace {

// The pieces a spool's file is read back in.
constexpr size_t kReadPieceBytes = 64 << 10;

// Makes a spool's file in `folder` and opens `writer` on it; false, with
// no writer, when it cannot. `file` names the file as soon as it is made,
// so that it is deleted whatever happens next.
bool OpenSpoolFile(const std::filesystem::path& folder, std::filesystem::path& file,
                   std::optional<platform::FileWriter>& writer) {
  const std::optional<std::filesystem::path> made =
      platform::MakeTempFile(folder, "rows-", ".spool");
  if (made) file = *made;
  if (made && writer.emplace().Open(*made)) return true;
  writer.reset();
  return false;
}

void RemoveSpoolFile(std::filesystem::path& file) {
  if (file.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  file.clear();
}

}  // namespace

RowSpool::RowSpool(std::filesystem::path folder, size_t memoryLimit)
    : folder_(std::move(folder)), memoryLimit_(memoryLimit) {}

RowSpool::~RowSpool() { Clear(); }

void RowSpool::Reset(std::filesystem::path folder, size_t memoryLimit) {
  Clear();
  folder_ = std::move(folder);
  memoryLimit_ = memoryLimit;
}

void RowSpool::Append(std::string_view text, uint32_t positions) {
  if (failed_) return;  // Drain fails; nothing more is kept
  if (text.size() > std::numeric_limits<uint32_t>::max()) {
    failed_ = true;
    return;
  }
  rows_.push_back({static_cast<uint32_t>(text.size()), positions});
  // Rows go on into the file before the memory would pass its limit (so
  // that the memory never grows beyond it, one longer row aside). Once rows
  // went into the file, the rest follow them there: the file's writer
  // gathers them in a buffer of its own, and the memory of the first rows
  // is not kept beside it.
  if (!writer_ && !folder_.empty() && !memory_.empty() &&
      memory_.size() + text.size() > memoryLimit_) {
    MoveMemoryToFile();
    if (failed_) return;
  }
  if (writer_) {
    writer_->Write(text);
    rowsInFile_ = rows_.size();
    return;
  }
  if (memory_.capacity() < memoryLimit_ && !folder_.empty()) memory_.reserve(memoryLimit_);
  memory_ += text;
}

void RowSpool::MoveMemoryToFile() {
  if (!OpenSpoolFile(folder_, file_, writer_)) {
    failed_ = true;
    return;
  }
  writer_->Write(memory_);
  memory_.clear();
  memory_.shrink_to_fit();
}

bool RowSpool::Drain(const std::function<bool(std::string_view, uint32_t)>& visit) {
  bool ok = !failed_;
  if (ok && rowsInFile_ > 0) {
    // The writer goes before the rows are read back, and its buffer with it.
    ok = writer_ && writer_->Close();
    writer_.reset();
    platform::FileReader reader;
    ok = ok && reader.Open(file_);
    std::string text;
    for (size_t i = 0; ok && i < rowsInFile_; ++i)
      ok = reader.Read(rows_[i].bytes, text) && visit(text, rows_[i].positions);
  }
  size_t at = 0;
  for (size_t i = rowsInFile_; ok && i < rows_.size(); ++i) {
    ok = visit(std::string_view(memory_).substr(at, rows_[i].bytes), rows_[i].positions);
    at += rows_[i].bytes;
  }
  Clear();
  return ok;
}

void RowSpool::Clear() {
  writer_.reset();
  RemoveSpoolFile(file_);
  rows_.clear();
  rows_.shrink_to_fit();
  memory_.clear();
  memory_.shrink_to_fit();
  rowsInFile_ = 0;
  failed_ = false;
}

TextSpool::TextSpool(std::filesystem::path folder, size_t memoryLimit)
    : folder_(std::move(folder)), memoryLimit_(memoryLimit) {}

TextSpool::~TextSpool() { Clear(); }

void TextSpool::Reset(std::filesystem::path folder, size_t memoryLimit) {
  Clear();
  memory_.shrink_to_fit();
  folder_ = std::move(folder);
  memoryLimit_ = memoryLimit;
}

void TextSpool::Clear() {
  writer_.reset();
  RemoveSpoolFile(file_);
  bytesInFile_ = 0;
  memory_.clear();
  if (memory_.capacity() > memoryLimit_) memory_.shrink_to_fit();
  failed_ = false;
}

void TextSpool::Append(std::string_view text) {
  if (failed_) return;  // Drain fails; nothing more is kept
  if (!folder_.empty() && !memory_.empty() && memory_.size() + text.size() > memoryLimit_) {
    MoveMemoryToFile();
    if (failed_) return;
  }
  // The room for a whole stretch is made once, rather than grown step by
  // step with a copy each time.
  if (!folder_.empty() && memory_.capacity() < memoryLimit_) memory_.reserve(memoryLimit_);
  memory_ += text;
}

void TextSpool::MoveMemoryToFile() {
  if (!writer_ && !OpenSpoolFile(folder_, file_, writer_)) {
    failed_ = true;
    return;
  }
  writer_->WriteNow(memory_);
  bytesInFile_ += memory_.size();
  memory_.clear();
}

bool TextSpool::DrainFile(const std::function<bool(std::string_view)>& visit) {
  // The writer goes before the text is read back.
  bool ok = writer_->Close();
  writer_.reset();
  platform::FileReader reader;
  ok = ok && reader.Open(file_);
  std::string piece(std::min(kReadPieceBytes, bytesInFile_), '\0');
  for (size_t left = bytesInFile_; ok && left > 0;) {
    const ptrdiff_t read = reader.ReadSome(piece.data(), std::min(piece.size(), left));
    ok = read > 0 && visit(std::string_view(piece.data(), static_cast<size_t>(read)));
    if (ok) left -= static_cast<size_t>(read);
  }
  return ok;
}

bool TextSpool::Drain(const std::function<bool(std::string_view)>& visit) {
  bool ok = !failed_;
  if (ok && writer_) ok = DrainFile(visit);
  if (ok && !memory_.empty()) ok = visit(memory_);
  Clear();
  return ok;
}
