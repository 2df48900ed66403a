#include "export/spreadsheet/workbook/row_spool.h"

#include <limits>
#include <optional>
#include <system_error>

#include "platform/temp_folder.h"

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
  const std::optional<std::filesystem::path> made =
      platform::MakeTempFile(folder_, "rows-", ".spool");
  if (made) file_ = *made;
  if (!made || !writer_.emplace().Open(*made)) {
    writer_.reset();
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
  if (!file_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
    file_.clear();
  }
  rows_.clear();
  rows_.shrink_to_fit();
  memory_.clear();
  memory_.shrink_to_fit();
  rowsInFile_ = 0;
  failed_ = false;
}

void TextSpool::Reset(std::filesystem::path folder, size_t memoryLimit) {
  rows_.Reset(std::move(folder), memoryLimit);
  pending_.clear();
}

void TextSpool::Clear() {
  rows_.Clear();
  pending_.clear();
}

void TextSpool::Append(std::string_view text) {
  pending_ += text;
  if (pending_.size() >= kRowSize) {
    rows_.Append(pending_);
    pending_.clear();
  }
}

bool TextSpool::Drain(const std::function<bool(std::string_view)>& visit) {
  if (!pending_.empty()) rows_.Append(pending_);
  pending_.clear();
  return rows_.Drain([&visit](std::string_view text, uint32_t) { return visit(text); });
}
