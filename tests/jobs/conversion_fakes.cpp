/*
 * Fakes for the conversion driver that record into shared `Log` objects under the log's mutex, so
 * a test thread can read what a worker thread did. `FakeDocument` counts opens and closes, records
 * every extraction request (including refused ones) and owns the pages it hands out until `Close`.
 * `RecordingWriter` notes each call, collects the page numbers it is given and writes them out at
 * `Finish`. `RecordingHost` splits progress reports from final reports and wakes a test waiting in
 * `WaitForFinals`.
 */
#include "conversion_fakes.h"

#include <chrono>

#include "model/table_region.h"
#include "platform/files.h"

namespace jobs_test {

namespace {

// Copies the rectangles by value, so a record stays readable after the regions it came from are
// gone; every pointer in `regions` must be non-null.
std::vector<FloatRect> Rects(const std::vector<TableRegion*>& regions) {
  std::vector<FloatRect> rects;
  for (const TableRegion* region : regions) rects.push_back(region->rect);
  return rects;
}

}  // namespace

int FakeDocument::Open(const std::filesystem::path&, const std::string& userPassword,
                       const std::string& ownerPassword) {
  const std::lock_guard<std::mutex> guard(log_->mutex);
  ++log_->opens;
  // An empty `password` opens with any input, and a match on either the user or the owner password
  // is enough. A failed open still counts in `opens` but leaves `open` false, so every later
  // extraction returns nullptr.
  if (!password.empty() && userPassword != password && ownerPassword != password) return -4;
  log_->open = true;
  return pageCount_;
}

nsPDFData::CTextPage* FakeDocument::ExtractPage(int pageNumber, bool buildTables, bool, bool) {
  const std::lock_guard<std::mutex> guard(log_->mutex);
  // Recorded before the checks below, so refused extractions show up in the log too.
  log_->extractions.push_back({pageNumber, buildTables, settings_, Rects(settings_.userTableAreas),
                               Rects(settings_.userImageAreas)});
  // Refused when the document is not open, the page is outside 1..pageCount_ (e.g. 0 or pageCount_
  // + 1), or the page is listed in `emptyPages`.
  if (!log_->open || pageNumber < 1 || pageNumber > pageCount_ || emptyPages.count(pageNumber)) {
    return nullptr;
  }
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->pageNumber = pageNumber;
  // With `deletePreviousPage` only the newest page is kept, so a pointer returned by an earlier
  // call is freed here; otherwise pages pile up until `Close`.
  if (settings_.deletePreviousPage) pages_.clear();
  pages_.push_back(std::move(page));
  // The document keeps ownership; the pointer lives until `Close` or the next extraction made with
  // `deletePreviousPage` set.
  return pages_.back().get();
}

void FakeDocument::Close() {
  const std::lock_guard<std::mutex> guard(log_->mutex);
  ++log_->closes;
  log_->open = false;
  // Frees every page handed out, so no earlier `ExtractPage` pointer may be used after this.
  pages_.clear();
}

void RecordingWriter::Note(const std::string& call) {
  const std::lock_guard<std::mutex> guard(log_->mutex);
  log_->calls.push_back(call);
}

bool RecordingWriter::Begin(const WriterBegin& begin) {
  {
    const std::lock_guard<std::mutex> guard(log_->mutex);
    // Scoped on its own because `Note` below takes the same non-recursive mutex; holding it across
    // that call would deadlock.
    log_->outputPath = begin.outputPath;
  }
  // Decided from the file system at begin time: when the output path is an existing folder,
  // `Finish` writes into that folder instead of to the path itself.
  folder_ = platform::IsFolder(begin.outputPath);
  // Cleared so a reused writer lists only the pages of the current run.
  pages_.clear();
  Note("begin " + std::to_string(begin.pageCount));
  return true;
}

bool RecordingWriter::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  Note("page " + std::to_string(ordinal) + " (" + std::to_string(page.pageNumber) + ")");
  // The file lists page numbers, one per line, while the note also carries the ordinal; e.g. page
  // 3 given as ordinal 1 is noted "page 1 (3)" and written as "3".
  pages_ += std::to_string(page.pageNumber) + "\n";
  lastOrdinal_ = ordinal;
  // Fails only for the ordinal chosen in `failAtOrdinal`.
  return ordinal != failAtOrdinal;
}

bool RecordingWriter::Finish() {
  Note("finish");
  // Reset before returning, so a `TakeNotices` call after the finish hands out the notices stored
  // under key 0.
  lastOrdinal_ = 0;
  std::filesystem::path target;
  {
    const std::lock_guard<std::mutex> guard(log_->mutex);
    target = log_->outputPath;
  }
  if (folder_) target /= "pages.txt";
  const bool written = platform::WriteWholeFile(target, pages_);
  // Runs after the file is written but before the result is returned, letting a test act in the
  // middle of the finish step.
  if (duringFinish) duringFinish();
  return written;
}

void RecordingWriter::Abandon() { Note("abandon"); }

std::vector<std::string> RecordingWriter::TakeNotices() {
  // Each ordinal's notices are handed out once and then erased, so a second call for the same
  // ordinal returns an empty list.
  auto found = notices.find(lastOrdinal_);
  if (found == notices.end()) return {};
  std::vector<std::string> taken = std::move(found->second);
  notices.erase(found);
  return taken;
}

void RecordingHost::OnConversionProgress(const ConversionProgress& progress) {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Only reports of kind Progress carry a fraction; every other kind counts as a file's final
    // report.
    if (progress.kind == ConversionKind::Progress) {
      fractions_.push_back(progress.fraction);
    } else {
      finals_.push_back(progress.kind);
    }
  }
  // Called after the lock is released, so the callback may call `Fractions`, `Finals` or
  // `Problems` without deadlocking.
  if (onProgress) onProgress(progress);
  changed_.notify_all();
}

void RecordingHost::OnConversionProblem(const ConversionProblem& problem) {
  const std::lock_guard<std::mutex> guard(mutex_);
  problems_.push_back(problem);
}

bool RecordingHost::WaitForFinals(size_t count) {
  std::unique_lock<std::mutex> lock(mutex_);
  // `count` is cumulative over the host's life, so waiting for 3 means the third final report
  // overall; returns false if the minute passes first.
  return changed_.wait_for(lock, std::chrono::minutes(1),
                           [&] { return finals_.size() >= count; });
}

// Returns a copy, so a caller can inspect it while the worker keeps reporting.
std::vector<float> RecordingHost::Fractions() {
  const std::lock_guard<std::mutex> guard(mutex_);
  return fractions_;
}

std::vector<ConversionKind> RecordingHost::Finals() {
  const std::lock_guard<std::mutex> guard(mutex_);
  return finals_;
}

std::vector<ConversionProblem> RecordingHost::Problems() {
  const std::lock_guard<std::mutex> guard(mutex_);
  return problems_;
}

}  // namespace jobs_test
