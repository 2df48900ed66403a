// Export B's cell text on real documents: words broken at a line end read
// whole, figures are whole values, and long cells of several lines wrap in
// rows tall enough to show them.
#include <gtest/gtest.h>

#include <string>

#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "support/conversion/file_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using namespace sheetmill_test;

namespace {

class CellTextCorpusTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    testsupport::TempFolderTest::SetUp();
    if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  }

  // The workbook of a conversion of a corpus document by the default method.
  fs::path Convert(const std::string& name, const std::string& password = {}) {
    testsupport::FileConversionRequest request;
    request.pdf = testsupport::CorpusFolder() / name;
    request.password = password;
    request.outputPath = dir() / (request.pdf.stem().string() + ".xlsx");
    EXPECT_EQ(testsupport::ConvertFile(request).kind, ConversionKind::Done);
    return request.outputPath;
  }
};

TEST_F(CellTextCorpusTest, AWordBrokenWithAHyphenAtALineEndIsOneWord) {
  const std::string survey = WorkbookValues(Convert("camelot-column_span_2.pdf"));
  EXPECT_NE(survey.find("|Preva-lence|"), std::string::npos) << survey;
  const std::string audit = WorkbookValues(Convert("tabula-encrypted.pdf", "userpassword"));
  EXPECT_NE(audit.find("(e.g. sewing) were non-hazardous and juvenile"), std::string::npos)
      << audit;
}

// The Japanese statement's labels of two lines read on without a blank.
TEST_F(CellTextCorpusTest, JapaneseLinesOfOneCellJoinWithoutABlank) {
  const std::string statement = WorkbookValues(Convert("tabula-twotables.pdf"));
  EXPECT_NE(statement.find("株主資本以外の項目の当期変動額（純額)|"), std::string::npos) << statement;
  EXPECT_EQ(statement.find("項目 の"), std::string::npos) << statement;
}

// The arrests table's bold figures draw their decimal point with a glyph
// whose text reads " .": each figure is still one value.
TEST_F(CellTextCorpusTest, AFigureWhoseStopReadsWithABlankIsWhole) {
  const std::string arrests = WorkbookValues(Convert("camelot-12s0324.pdf"));
  EXPECT_NE(arrests.find("|11,062.6|1,540.0|9,522.6|"), std::string::npos) << arrests;
  EXPECT_EQ(arrests.find(" .6|"), std::string::npos) << arrests;
}

// The audit's findings run to a dozen lines and more in narrow columns: each
// is one cell that wraps, and its row is far taller than two lines.
TEST_F(CellTextCorpusTest, LongCellsOfSeveralLinesWrapInTallRows) {
  const std::string cells = RunOpenpyxl(
      "import sys, openpyxl\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "for row in ws.iter_rows():\n"
      "    for c in row:\n"
      "        if isinstance(c.value, str) and c.value.startswith('FLA Code, Non discrimination'):\n"
      "            print('%d %d' % (1 if c.alignment.wrap_text else 0,\n"
      "                             ws.row_dimensions[c.row].height))\n",
      Convert("tabula-encrypted.pdf", "userpassword"));
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells[0], '1') << cells;
  EXPECT_GE(std::stoi(cells.substr(2)), 150) << cells;
}

}  // namespace
