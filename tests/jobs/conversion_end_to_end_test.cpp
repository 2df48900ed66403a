// Whole files through the task manager with the real reader and writers, as
// the main window converts them: generated fixtures, then every document of
// the real-world corpus in each spreadsheet output and as plain text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "conversion_fakes.h"
#include "jobs/file_list.h"
#include "jobs/task_manager.h"
#include "platform/files.h"
#include "model/text_routines.h"
#include "platform/folders.h"
#include "support/conversion/file_conversion.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::ConvertFile;
using testsupport::FileConversionRequest;

namespace {

// The names in the folder itself, sorted (testsupport::TreeOf lists the
// whole tree).
std::vector<std::string> NamesIn(const fs::path& folder) {
  // Lists only the direct children of `folder`, not its subfolders.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Sorted because directory iteration order is unspecified, which keeps comparisons with expected
  // lists stable.
  std::sort(names.begin(), names.end());
  return names;
}

// The number of sheets of each workbook, read by an independent reader in
// one run; -1 for a file it cannot open.
std::vector<int> SheetCounts(const std::vector<fs::path>& workbooks) {
  // Prints exactly one line per argument, -1 when opening fails, so the parsed counts line up with
  // `workbooks` by index.
  std::string script =
      "import sys, openpyxl\n"
      "for name in sys.argv[1:]:\n"
      "    try:\n"
      "        print(len(openpyxl.load_workbook(name, read_only=True).sheetnames))\n"
      "    except Exception:\n"
      "        print(-1)\n";
  // The script and every path are shell-quoted, so spaces or quotes in corpus file names reach the
  // interpreter intact.
  std::string command = "/usr/bin/python3 -c " + testsupport::ShellQuote(script);
  for (const fs::path& workbook : workbooks) command += " " + testsupport::ShellQuote(workbook);
  const auto result = testsupport::RunCommand(command);
  // A non-fatal check, so whatever counts were printed are still parsed and returned; a short
  // result then fails the caller's comparison too.
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<int> counts;
  std::istringstream lines(result.output);
  // Reads whitespace-separated integers until the first token that is not one.
  for (int count; lines >> count;) counts.push_back(count);
  return counts;
}

// Builds a bare task with only the output type set and asks the writer set whether this build has
// a working writer for it.
bool WriterAvailable(int outputType) {
  ConversionTask task;
  task.outputType = outputType;
  ConversionWriters writers;
  return writers.For(task).Available();
}

class ConversionEndToEndTest : public testsupport::TempFolderTest {};

TEST_F(ConversionEndToEndTest, ASecondConversionIntoTheSameFolderGetsTheNextName) {
  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("price_list.pdf");
  request.outputFolder = dir();
  const auto first = ConvertFile(request);
  EXPECT_EQ(first.kind, ConversionKind::Done);
  // Four progress reports ending at 1.0 for the whole fixture, set against the two for a single
  // page below.
  EXPECT_EQ(first.fractions, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(first.output, dir() / "price_list.xlsx");
  const auto second = ConvertFile(request);
  EXPECT_EQ(second.kind, ConversionKind::Done);
  // The existing `price_list.xlsx` is not overwritten; the second run gets the "(1)" counter.
  EXPECT_EQ(second.output, dir() / "price_list(1).xlsx");

  // The same request is reused with only the output type and the page range changed.
  request.outputType = kOutputCsv;
  request.pageRange = u"2";
  const auto csv = ConvertFile(request);
  EXPECT_EQ(csv.kind, ConversionKind::Done);
  EXPECT_EQ(csv.fractions, (std::vector<float>{0.5f, 1.0f}));
  // CSV output is a folder named after the stem, and files are numbered by position in the run,
  // not by page number: page 2 alone becomes Page1.csv.
  EXPECT_EQ(NamesIn(dir() / "price_list"), std::vector<std::string>{"Page1.csv"});
  EXPECT_EQ(NamesIn(dir()),
            (std::vector<std::string>{"price_list", "price_list(1).xlsx", "price_list.xlsx"}));
  EXPECT_EQ(SheetCounts({first.output, second.output}), (std::vector<int>{2, 2}));
}

TEST_F(ConversionEndToEndTest, AWrongPasswordFailsWithTheRealReaderAndWritesNothing) {
  PdfFileList files;
  jobs_test::RecordingHost host(files);
  ConversionTaskManager manager;
  // The worker runs with the program folder, so the real reader is used here rather than a fake
  // document.
  ASSERT_TRUE(manager.StartWorker(host, platform::ProgramFolder()));
  size_t filesEnded = 0;
  for (int type : {kOutputXlsx, kOutputCsv}) {
    ConversionTask task;
    task.inputPath = testsupport::FixturePath("encrypted_aes.pdf");
    // The CSV output path is a folder path without an extension, the xlsx one a file path.
    task.outputPath = dir() / (type == kOutputCsv ? "plain_text" : "plain_text.xlsx");
    task.outputType = type;
    task.pages = {1};
    task.fileNumber = 1;
    task.userPassword = task.ownerPassword = "wrong";
    manager.EnqueueTasks({task});
    // `filesEnded` grows by one per pass, so each wait is for one more final report than before.
    ASSERT_TRUE(host.WaitForFinals(++filesEnded));
    EXPECT_EQ(host.Finals().back(), ConversionKind::Failed);
    // The same -4 that `FakeDocument::Open` returns for a wrong password.
    EXPECT_EQ(host.Problems().back().openResult, -4);
    // Checked after each output type: neither a workbook nor a CSV folder may be left behind.
    EXPECT_TRUE(NamesIn(dir()).empty());
  }
}

// The two locked documents of the corpus and their user passwords.
const std::map<std::string, std::string> kCorpusPasswords = {
    {"camelot-health_protected.pdf", "userpass"},
    {"tabula-encrypted.pdf", "userpassword"},
};

TEST_F(ConversionEndToEndTest, EveryCorpusDocumentConvertsToEachOutput) {
  const auto pdfs = testsupport::CorpusPdfs();
  // Skipped rather than failed when no corpus documents are found.
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  const bool textAvailable = WriterAvailable(kOutputTxt);
  std::vector<fs::path> workbooks;
  // Collected alongside `workbooks` so every sheet count is checked in a single interpreter run at
  // the end.
  std::vector<int> expectedSheets;
  for (const fs::path& pdf : pdfs) {
    SCOPED_TRACE(pdf.filename().string());
    FileConversionRequest request;
    request.pdf = pdf;
    request.outputFolder = dir();
    const auto password = kCorpusPasswords.find(pdf.filename().string());
    if (password != kCorpusPasswords.end()) request.password = password->second;
    const std::string stem = pdf.stem().string();

    // Every page, one sheet each.
    const auto all = ConvertFile(request);
    // Fatal, and it ends the whole test, since the page count drives every expectation that
    // follows.
    ASSERT_GT(all.probeResult, 0);
    const int pages = all.probeResult;
    EXPECT_EQ(all.kind, ConversionKind::Done);
    // The streamed message is evaluated only when the check fails, so `front()` never runs on an
    // empty list.
    EXPECT_TRUE(all.problems.empty()) << all.problems.front().text;
    EXPECT_EQ(all.output, dir() / (stem + ".xlsx"));
    workbooks.push_back(all.output);
    expectedSheets.push_back(pages);

    // The first and the last page, under the next free name.
    request.pageRange = pages > 1 ? u"1," + Utf8ToWide(std::to_string(pages)) : u"1";
    const auto range = ConvertFile(request);
    EXPECT_EQ(range.kind, ConversionKind::Done);
    // The full workbook from above already holds the bare name, so this one takes the "(1)"
    // counter.
    EXPECT_EQ(range.output, dir() / (stem + "(1).xlsx"));
    workbooks.push_back(range.output);
    expectedSheets.push_back(pages > 1 ? 2 : 1);

    // CSV, one file per page.
    request.pageRange.clear();
    request.outputType = kOutputCsv;
    const auto csv = ConvertFile(request);
    EXPECT_EQ(csv.kind, ConversionKind::Done);
    std::vector<std::string> expectedFiles;
    for (int page = 1; page <= pages; ++page) expectedFiles.push_back("Page" + std::to_string(page) + ".csv");
    // Sorted the way `NamesIn` sorts, so e.g. Page10.csv comes before Page2.csv.
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(NamesIn(dir() / stem), expectedFiles);

    // Plain text, where this build has its writer.
    request.outputType = kOutputTxt;
    const auto text = ConvertFile(request);
    // Without a text writer the conversion fails and must leave no .txt file.
    EXPECT_EQ(text.kind, textAvailable ? ConversionKind::Done : ConversionKind::Failed);
    EXPECT_EQ(platform::PathExists(dir() / (stem + ".txt")), textAvailable);
  }
  EXPECT_EQ(SheetCounts(workbooks), expectedSheets);
}

}  // namespace
