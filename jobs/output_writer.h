#pragma once
// The face every writer shows the conversion driver: begin a file, take its
// pages one by one, finish it, or drop it. Each writer family is one object
// the task manager keeps and reuses for every file (writer_dispatch.h).
#include <filesystem>
#include <string>
#include <vector>

#include "jobs/conversion_task.h"
#include "model/page_model.h"

// What a writer gets to begin a file.
struct WriterBegin {
  const ConversionTask& task;  // type, options, layout mode, resolution, ...
  int pageCount = 0;  // pages the driver will hand over (the task's list)
  // Where the output goes: a file, or a folder that exists already for the
  // folder outputs. The driver moves it to the task's output path once the
  // file is done.
  std::filesystem::path outputPath;
  std::filesystem::path programFolder;    // the templates lie below it
  std::filesystem::path temporaryFolder;  // for private work folders
};

class OutputWriter {
 public:
  virtual ~OutputWriter() = default;

  // Each step returns false when it failed; the driver then ends the file as
  // failed and calls Abandon.
  virtual bool Begin(const WriterBegin& begin) = 0;
  // `ordinal` is 1-based among the task's pages. The page is lent for the
  // call only: the driver frees it once the next page is extracted, so a
  // writer keeps what it needs of it, never the page.
  virtual bool AddPage(nsPDFData::CTextPage& page, int ordinal) = 0;
  // Writes the whole output. The document and its last page are closed
  // before: nothing of them may be used here. Afterwards, true or false,
  // the writer holds nothing of the file.
  virtual bool Finish() = 0;
  // Drops a begun file that will not be finished, deleting what it wrote;
  // harmless at any time.
  virtual void Abandon() = 0;

  // The user's words for a failed step.
  virtual std::string FailureText() const = 0;
  // What the user should know about the output written so far (a sheet
  // continued on the next, say), each notice handed out once.
  virtual std::vector<std::string> TakeNotices() { return {}; }
  // False for the stand-in of a writer this build does not have.
  virtual bool Available() const { return true; }
};
