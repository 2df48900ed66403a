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

  std::optional<ChildProcess> StartConversion(const std::string& type) {
    return ChildProcess::Start(platform::ProgramFolder() / "pagedump",
                               {"convert", testsupport::FixturePath(kFixture).string(),
                                output().string(), "--type", type},
                               {"TMPDIR=" + temporary().string()});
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
