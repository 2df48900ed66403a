// Conversions interrupted from outside, in a process of their own (pagedump
// convert, which converts as the main window does): SIGTERM or SIGINT at
// any page stops the file in order, leaving nothing at the output and no
// private folder, and the process then ends by the signal; what a SIGKILL
// leaves behind is removed by the next conversion. Each child gets a
// temporary folder of its own (TMPDIR) so that its leftovers can be seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"
#include "support/child_process.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::ChildProcess;

namespace {

// 150 pages: 300 progress reports. A stop signal sent after one of the
// first reports always finds pages still to convert, however late it lands.
constexpr char kFixture[] = "price_list_long.pdf";

class InterruptedConversionTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(platform::CreateFolder(output()));
    ASSERT_TRUE(platform::CreateFolder(temporary()));
  }

  fs::path output() const { return dir() / "out"; }
  fs::path temporary() const { return dir() / "tmp"; }

  std::optional<ChildProcess> StartConversion(const std::string& type,
                                             const fs::path& pdf = testsupport::FixturePath(kFixture),
                                             std::vector<std::string> extra = {},
                                             std::vector<std::string> environment = {}) {
    std::vector<std::string> arguments{"convert", pdf.string(), output().string(), "--type", type};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    environment.push_back("TMPDIR=" + temporary().string());
    return ChildProcess::Start(platform::ProgramFolder() / "pagedump", arguments, environment);
  }

  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Reads the child's lines up to its `count`th progress report.
bool ReadProgressReports(ChildProcess& child, int count) {
  for (int seen = 0; seen < count;) {
    const std::optional<std::string> line = child.ReadLine();
    if (!line) return false;
    if (line->rfind("progress ", 0) == 0) ++seen;
  }
  return true;
}

std::vector<std::string> RemainingLines(ChildProcess& child) {
  std::vector<std::string> lines;
  while (const std::optional<std::string> line = child.ReadLine()) lines.push_back(*line);
  return lines;
}

TEST_F(InterruptedConversionTest, AStopSignalAtAnyPageLeavesNothingBehind) {
  const struct {
    const char* type;
    int signal;
    int reportsBefore;  // 1: page 1 extracted; 3: page 2; 5: page 3
  } cases[] = {
      {"xlsx", SIGTERM, 1}, {"xlsx", SIGTERM, 3}, {"xlsx", SIGINT, 5},
      {"csv", SIGTERM, 1},  {"csv", SIGINT, 3},   {"csv", SIGTERM, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " after report " + std::to_string(c.reportsBefore) +
                 ", signal " + std::to_string(c.signal));
    std::optional<ChildProcess> child = StartConversion(c.type);
    ASSERT_TRUE(child);
    ASSERT_TRUE(ReadProgressReports(*child, c.reportsBefore));
    ASSERT_TRUE(child->Signal(c.signal));
    const std::vector<std::string> rest = RemainingLines(*child);
    const int status = child->Wait();
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), "stopped");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(Entries(output()), std::vector<std::string>{});
    EXPECT_EQ(Entries(temporary()), std::vector<std::string>{});
  }
}

// A scan of a corpus page at 200 dots per inch, twice: a picture and
// nothing else on each of two pages. Empty when the corpus or the tool is
// missing.
fs::path ScanCorpusPage(const fs::path& folder, const std::string& name) {
  const fs::path source = testsupport::CorpusFolder() / name;
  if (testsupport::CorpusFolder().empty() || !fs::exists(source)) return {};
  const fs::path picture = folder / "scan.png";
  const fs::path page = folder / "scan_page.pdf";
  const fs::path scan = folder / "scan.pdf";
  using testsupport::ShellQuote;
  const auto made = testsupport::RunCommand(
      "mutool draw -q -r 200 -c gray -o " + ShellQuote(picture) + " " + ShellQuote(source) +
      " 1 && mutool convert -o " + ShellQuote(page) + " " + ShellQuote(picture) +
      " && mutool merge -o " + ShellQuote(scan) + " " + ShellQuote(page) + " " + ShellQuote(page));
  return made.exitCode == 0 ? scan : fs::path();
}

// OCR on a machine whose OpenMP environment offers the engine eight
// threads: the recognition still runs on the conversion's own thread, and
// a SIGTERM while the second page is being recognised stops the file in
// order with nothing left behind.
TEST_F(InterruptedConversionTest, AnOcrConversionRecognisesOnOneThreadAndStopsMidPage) {
  const fs::path scans = dir() / "scans";
  fs::create_directories(scans);
  const fs::path scan = ScanCorpusPage(scans, "camelot-column_span_2.pdf");
  if (scan.empty()) GTEST_SKIP() << "no corpus or no mutool";
  std::optional<ChildProcess> child =
      StartConversion("docx", scan, {"--ocr"}, {"OMP_NUM_THREADS=8", "OMP_THREAD_LIMIT=64"});
  ASSERT_TRUE(child);
  // Page 1 recognised, then page 1 written: the recognition of page 2 begins.
  ASSERT_TRUE(ReadProgressReports(*child, 1));
  // The tool's main thread, the conversion worker, the watch the worker
  // keeps over its pages' interpretation and the signal watch: no engine
  // thread besides.
  EXPECT_LE(child->ThreadCount(), 4);
  ASSERT_TRUE(ReadProgressReports(*child, 1));
  ASSERT_TRUE(child->Signal(SIGTERM));
  const std::vector<std::string> rest = RemainingLines(*child);
  const int status = child->Wait();
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back(), "stopped");
  // The page cut short is no page of the document that failed.
  for (const std::string& line : rest) EXPECT_EQ(line.rfind("page ", 0), std::string::npos) << line;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(Entries(output()), std::vector<std::string>{});
  EXPECT_EQ(Entries(temporary()), std::vector<std::string>{});
}

TEST_F(InterruptedConversionTest, WhatAKilledConversionLeftGoesWithTheNextOne) {
  for (const std::string type : {"xlsx", "csv"}) {
    SCOPED_TRACE(type);
    std::optional<ChildProcess> killed = StartConversion(type);
    ASSERT_TRUE(killed);
    ASSERT_TRUE(ReadProgressReports(*killed, 3));
    ASSERT_TRUE(killed->Signal(SIGKILL));
    killed->Wait();
    // The staging place beside the output stayed, and for a workbook the
    // private folder of its package.
    EXPECT_EQ(Entries(output()).size(), 1u);
    if (type == "xlsx") {
      EXPECT_FALSE(Entries(temporary()).empty());
    }

    std::optional<ChildProcess> next = StartConversion(type);
    ASSERT_TRUE(next);
    const std::vector<std::string> lines = RemainingLines(*next);
    const int status = next->Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string done = type == "csv" ? "price_list_long" : "price_list_long.xlsx";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "done: " + (output() / done).string());
    EXPECT_EQ(Entries(output()), std::vector<std::string>{done});
    EXPECT_EQ(Entries(temporary()), std::vector<std::string>{});
    fs::remove_all(output() / done);
  }
}

}  // namespace
