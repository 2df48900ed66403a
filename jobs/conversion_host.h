#pragma once
// What the conversion worker needs of the program around it (the main
// window, or a tool that converts without one): somewhere to report to, and
// the user's page areas, rotations and detection switches of the file being
// converted. Every call comes from the worker thread and is synchronous: it
// returns once the host has handled it. A host on another thread marshals
// the calls (sync_call_channel.h).
#include <memory>
#include <string>
#include <vector>

#include "jobs/conversion_task.h"
#include "jobs/file_item.h"

// Why part or all of a file's conversion did not go as asked; for the
// user's eyes or a log. Page 0 means the whole file.
struct ConversionProblem {
  int fileNumber = 0;
  int page = 0;
  int openResult = 0;  // the reader's negative result when the file did not open
  std::string text;
  // The page was converted, only in part (the text says what was left out).
  bool partial = false;
};

class ConversionHost {
 public:
  virtual ~ConversionHost() = default;

  // A progress report or a file's final kind. The report lives only during
  // the call. The handler of a file's final kind may queue the next file.
  virtual void OnConversionProgress(const ConversionProgress& progress) = 0;

  // Copies of the table and image areas of page `page` (1-based) of the
  // file at `fileIndex` (its number - 1); none for a locked file.
  virtual RegionList CopyPageRegions(int page, int fileIndex) = 0;
  // Whether the page still uses automatic table detection.
  virtual bool PageUsesAutoDetection(int page, int fileIndex) = 0;
  // The user's rotation of the page: 0, 90, 180 or 270 degrees.
  virtual int GetPageRotation(int page, int fileIndex) = 0;

  // A page that gave nothing, or why a file failed. Ignored by default.
  virtual void OnConversionProblem(const ConversionProblem& /*problem*/) {}
};

class PdfFileList;

// A host that answers the page questions from the items of a file list;
// the owner of the list supplies the reports' handler.
class FileListConversionHost : public ConversionHost {
 public:
  explicit FileListConversionHost(const PdfFileList& files) : files_(files) {}

  RegionList CopyPageRegions(int page, int fileIndex) override;
  bool PageUsesAutoDetection(int page, int fileIndex) override;
  int GetPageRotation(int page, int fileIndex) override;

 private:
  const PdfFileItem* Item(int fileIndex) const;

  const PdfFileList& files_;
};
