#pragma once
// Stand-ins for the conversion's document, writer and host, recording what
// the driver does with them.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "jobs/conversion_host.h"
#include "jobs/document_source.h"
#include "jobs/output_writer.h"

// Final kinds by name in test messages.
inline void PrintTo(ConversionKind kind, std::ostream* out) {
  static const char* const kNames[] = {"Done", "Failed", "Stopped", "Progress"};
  *out << kNames[static_cast<int>(kind)];
}

namespace jobs_test {

// What the reader was told for one extraction.
struct ExtractionRecord {
  int page = 0;
  bool buildTables = false;
  ReaderSettings settings;  // a copy; its area pointers are not followed
  std::vector<FloatRect> tableAreas;
  std::vector<FloatRect> imageAreas;
};

// A document of `pageCount` pages that opens only with `password` (when
// set) and gives nothing for the pages in `emptyPages`.
class FakeDocument : public DocumentSource {
 public:
  struct Log {
    std::mutex mutex;
    int opens = 0;
    int closes = 0;
    bool open = false;
    std::vector<ExtractionRecord> extractions;
  };

  FakeDocument(int pageCount, std::shared_ptr<Log> log) : pageCount_(pageCount), log_(std::move(log)) {}

  std::string password;
  std::set<int> emptyPages;

  ReaderSettings& Settings() override { return settings_; }
  void ResetSettings() override { settings_ = ReaderSettings{}; }
  int Open(const std::filesystem::path& path, const std::string& userPassword,
           const std::string& ownerPassword) override;
  nsPDFData::CTextPage* ExtractPage(int pageNumber, bool buildTables, bool byDataStructure,
                                    bool byIndividualData) override;
  std::string LastError() const override { return "the page is empty"; }
  void Close() override;

 private:
  int pageCount_;
  std::shared_ptr<Log> log_;
  ReaderSettings settings_;
  std::vector<std::unique_ptr<nsPDFData::CTextPage>> pages_;
};

// A writer that records its calls ("begin 2", "page 1 (3)", "finish",
// "abandon") and writes, at the finish step, a file (or for a folder, a
// file in it) listing the pages it got.
class RecordingWriter : public OutputWriter {
 public:
  struct Log {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::filesystem::path outputPath;  // as the writer was given it
  };

  explicit RecordingWriter(std::shared_ptr<Log> log) : log_(std::move(log)) {}

  int failAtOrdinal = 0;               // AddPage fails for this ordinal
  std::function<void()> duringFinish;  // runs inside the finish step
  // Notices handed out after the page of this ordinal (0: after the finish).
  std::map<int, std::vector<std::string>> notices;

  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage& page, int ordinal) override;
  bool Finish() override;
  void Abandon() override;
  std::string FailureText() const override { return "the recording writer failed"; }
  std::vector<std::string> TakeNotices() override;

 private:
  void Note(const std::string& call);

  std::shared_ptr<Log> log_;
  bool folder_ = false;
  std::string pages_;
  int lastOrdinal_ = 0;  // of the last page step; 0 after the finish
};

// A host that records every report and problem, answers the page questions
// from a file list, and lets a test wait for a file's final report.
class RecordingHost : public FileListConversionHost {
 public:
  explicit RecordingHost(const PdfFileList& files) : FileListConversionHost(files) {}

  // Runs on the worker for every report, after it was recorded.
  std::function<void(const ConversionProgress&)> onProgress;

  void OnConversionProgress(const ConversionProgress& progress) override;
  void OnConversionProblem(const ConversionProblem& problem) override;

  // Waits (up to a minute, a deadlock guard) for the `count`-th final report.
  bool WaitForFinals(size_t count);
  std::vector<float> Fractions();
  std::vector<ConversionKind> Finals();
  std::vector<ConversionProblem> Problems();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<float> fractions_;
  std::vector<ConversionKind> finals_;
  std::vector<ConversionProblem> problems_;
};

}  // namespace jobs_test
