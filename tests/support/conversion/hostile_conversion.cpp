/*
 * Checks one hostile PDF end to end. It compares the page-count probe with a reader's open, then
 * converts the file through ConvertFile with data-structure detection and an optional page limit.
 * It then lists the output folder, which must hold exactly the output's name when the file ended
 * as done and nothing otherwise. For folder outputs, the output itself must also hold the expected
 * number of files. The first failed check returns its message; all holding gives an empty string.
 */
#include "support/conversion/hostile_conversion.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "capture/reader/document_reader.h"
#include "model/text_routines.h"
#include "support/conversion/file_conversion.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// The names in `folder`; `failure` says why it cannot be listed.
std::vector<std::string> Names(const fs::path& folder, std::string& failure) {
  std::vector<std::string> names;
  std::error_code ec;
  // A listing error stops the loop and is reported through failure. The names are sorted, so
  // comparisons with expected lists do not depend on the folder's order.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  if (ec) failure = "cannot list " + folder.string() + ": " + ec.message();
  std::sort(names.begin(), names.end());
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  // Each name is preceded by a space, so the text follows a colon directly.
  for (const std::string& name : names) text += " " + name;
  return text;
}

// Pages that gave nothing are reported one by one; the file's own problems
// have page 0, and a page converted in part gave something.
int PagesThatGaveSomething(const FileConversionOutcome& outcome, int pages) {
  // For example, 5 pages with problems on page 2, on page 4 marked partial and on page 0 give 5 -
  // 1 = 4.
  const auto empty = std::count_if(
      outcome.problems.begin(), outcome.problems.end(),
      [](const ConversionProblem& problem) { return problem.page > 0 && !problem.partial; });
  return pages - static_cast<int>(empty);
}

// `filesExpected`: the files a folder output holds; -1 for a file output.
std::string CheckOutput(const fs::path& outputFolder, const FileConversionOutcome& outcome,
                        int filesExpected) {
  std::string failure;
  const std::vector<std::string> left = Names(outputFolder, failure);
  if (!failure.empty()) return failure;
  const bool done = outcome.kind == ConversionKind::Done;
  const std::vector<std::string> expected =
      done ? std::vector<std::string>{outcome.output.filename().string()}
           : std::vector<std::string>{};
  if (left != expected) {
    return std::string(done ? "done" : "not done") + ", and left in the output folder:" +
           Joined(left);
  }
  // Only a done folder output is listed further; a file output or an unfinished conversion is
  // settled by the folder check above.
  if (!done || filesExpected < 0) return {};
  const std::vector<std::string> files = Names(outcome.output, failure);
  if (!failure.empty()) return failure;
  if (static_cast<int>(files.size()) != filesExpected) {
    return "done with " + std::to_string(files.size()) + " files in the output folder, not " +
           std::to_string(filesExpected) + ":" + Joined(files);
  }
  return {};
}

}  // namespace

std::string ConvertHostileInput(const fs::path& pdf, const fs::path& outputFolder,
                                const HostileConversionOptions& options) {
  const int probed = ProbePdfFile(pdf, "", "");
  {
    // The reader lives only in this block, so the document is closed again before the conversion
    // opens it.
    PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
    const int opened = reader.OpenDocument(pdf, "", "");
    if (probed != opened) {
      return "the probe gives " + std::to_string(probed) + ", the open " + std::to_string(opened);
    }
  }
  FileConversionRequest request;
  request.pdf = pdf;
  request.outputFolder = outputFolder;
  request.outputType = options.outputType;
  request.spreadsheet.detectionMethod = kDetectByDataStructure;
  request.spreadsheet.oneSheet = options.oneSheet;
  request.spreadsheet.keepFormatting = options.keepFormatting;
  request.pageBudget = options.pageBudget;
  // A negative probe counts as 0 pages. With a limit, 40 probed pages and a limit of 10 give the
  // range "1-10" and 10 expected pages.
  int pages = std::max(probed, 0);
  if (options.pageLimit > 0 && pages > options.pageLimit) {
    pages = options.pageLimit;
    request.pageRange = u"1-" + Utf8ToWide(std::to_string(pages));
  }
  const FileConversionOutcome outcome = ConvertFile(request);
  // ConvertFile also probes without a password, since none is given, so its result must match the
  // probe here.
  if (outcome.probeResult != probed) {
    return "the file list probes " + std::to_string(outcome.probeResult) + ", not " +
           std::to_string(probed);
  }
  if (!outcome.Converted()) {
    std::string failure;
    const std::vector<std::string> left = Names(outputFolder, failure);
    return !failure.empty() ? failure
           : left.empty()   ? std::string()
                            : "not converted, and left in the output folder:" + Joined(left);
  }
  // The folder outputs: one CSV file for the document in one-sheet mode,
  // else a file (a CSV file, a page image) for each page that gave one.
  int filesExpected = -1;
  if (options.outputType == kOutputCsv && options.oneSheet) {
    filesExpected = 1;
  } else if (options.outputType == kOutputCsv || options.outputType == kOutputPageImages) {
    filesExpected = PagesThatGaveSomething(outcome, pages);
  }
  return CheckOutput(outputFolder, outcome, filesExpected);
}

}  // namespace testsupport
