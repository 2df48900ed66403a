// Hostile input end to end: documents that once broke a conversion (strokes
// under matrices at the ends of the int range, page trees that declare more
// pages than they hold, and the fuzzer's reproducers kept under
// tests/fixtures/hostile) go through the probe and a whole conversion with
// export B in every output mode and come out with a clear result: the
// output when the file is done, nothing otherwise, and nothing else beside
// it. Under the sanitizers any report fails the suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "support/conversion/file_conversion.h"
#include "support/conversion/hostile_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::FixturePath;

namespace {

using HostileInputTest = testsupport::TempFolderTest;

const std::vector<std::string> kGeneratedReproducers = {
    "huge_matrix.pdf", "declared_count.pdf", "page_tree_cycle.pdf", "page_tree_hole.pdf"};

std::vector<fs::path> Reproducers() {
  std::vector<fs::path> files;
  for (const std::string& name : kGeneratedReproducers) files.push_back(FixturePath(name));
  std::vector<fs::path> kept;
  std::error_code ec;
  for (fs::directory_iterator it(testsupport::FixtureSourcePath("hostile"), ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) kept.push_back(it->path());
  }
  std::sort(kept.begin(), kept.end());
  files.insert(files.end(), kept.begin(), kept.end());
  return files;
}

TEST_F(HostileInputTest, EveryReproducerConvertsWithAClearResultInEveryMode) {
  struct Mode {
    const char* name;
    int outputType;
    bool oneSheet;
  };
  const Mode modes[] = {{"xlsx-one-sheet", kOutputXlsx, true},
                        {"xlsx-sheet-per-page", kOutputXlsx, false},
                        {"csv-one-sheet", kOutputCsv, true},
                        {"csv-file-per-page", kOutputCsv, false}};
  int run = 0;
  for (const fs::path& pdf : Reproducers()) {
    for (const Mode& mode : modes) {
      SCOPED_TRACE(pdf.filename().string() + " " + mode.name);
      const fs::path folder = dir() / std::to_string(++run);
      ASSERT_TRUE(platform::CreateFolder(folder));
      testsupport::HostileConversionOptions options;
      options.outputType = mode.outputType;
      options.oneSheet = mode.oneSheet;
      EXPECT_EQ(testsupport::ConvertHostileInput(pdf, folder, options), "");
    }
  }
}

TEST_F(HostileInputTest, HostileGeometryAndPageTreesKeepTheirText) {
  const struct {
    const char* fixture;
    const char* csv;  // the one sheet's CSV file, after its byte-order mark
  } cases[] = {
      {"huge_matrix.pdf", "\"Beside the stroke\",\n"},
      {"declared_count.pdf", "\"The only page\",\n"},
      {"page_tree_cycle.pdf", "\"The only page\",\n"},
      // The page number that finds no page is left out.
      {"page_tree_hole.pdf", "\"A page\",\n,\n\"A page\",\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    testsupport::FileConversionRequest request;
    request.pdf = FixturePath(c.fixture);
    request.outputFolder = dir();
    request.outputType = kOutputCsv;
    request.spreadsheet.oneSheet = true;
    const auto outcome = testsupport::ConvertFile(request);
    ASSERT_EQ(outcome.kind, ConversionKind::Done);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(outcome.output / "sheet.csv", bytes));
    EXPECT_EQ(bytes, std::string("\xEF\xBB\xBF") + c.csv);
  }
}

}  // namespace
