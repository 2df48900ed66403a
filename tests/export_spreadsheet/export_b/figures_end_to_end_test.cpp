// Figures end to end: a generated ruled table set in 7 points, with plain
// figures, figures written with commas between their thousands and a bold
// total row, is converted by both methods, and openpyxl reads back what a
// person sees in the workbook: plain figures stored as numbers, grouped
// figures and codes kept as the text the page wrote, the weight of the
// total row, a column wide enough to show its figures and a row tall
// enough for its label of two lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "export_spreadsheet/workbook/package_checks.h"
#include "jobs/conversion_task.h"
#include "model/output_types.h"
#include "support/conversion/file_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using namespace sheetmill_test;

namespace {

class FiguresEndToEndTest : public testsupport::TempFolderTest {
 protected:
  fs::path Convert(int method, bool keepFormatting) {
    testsupport::FileConversionRequest request;
    request.pdf = testsupport::FixturePath("grouped_figures.pdf");
    request.outputPath = dir() / ("figures-" + std::to_string(method) +
                                  (keepFormatting ? "-kept" : "") + ".xlsx");
    request.spreadsheet.detectionMethod = method;
    request.spreadsheet.keepFormatting = keepFormatting;
    const testsupport::FileConversionOutcome outcome = testsupport::ConvertFile(request);
    for (const ConversionProblem& problem : outcome.problems) ADD_FAILURE() << problem.text;
    EXPECT_EQ(outcome.kind, ConversionKind::Done);
    return request.outputPath;
  }

  // What Python prints for `expressions` of the first sheet `ws`.
  static std::string SheetPrint(const fs::path& xlsx, const std::string& expressions) {
    return RunOpenpyxl(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print(" + expressions + ")\n",
        xlsx);
  }

  // For each listed cell of the first sheet: its value as Python's repr,
  // its number format and "b" when its style's font is bold.
  static std::string Cells(const fs::path& xlsx, const std::string& cells) {
    return RunOpenpyxl(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for ref in '" + cells + "'.split():\n"
        "    c = ws[ref]\n"
        "    print(ref, repr(c.value), c.number_format, 'b' if c.font.b else '-')\n",
        xlsx);
  }
};

TEST_F(FiguresEndToEndTest, PlainFiguresAreNumbersAndGroupedFiguresKeepTheirText) {
  // Plain figures are numbers, the bold total in a bold cell; figures with
  // thousands separators, the code with a leading zero and the decimal
  // comma stay text exactly as the page wrote them. A text's weight lives
  // in its rich-text run, which method 2 also gives the cell's style.
  const std::pair<int, const char*> cases[] = {{kDetectByBorders, "-"},
                                               {kDetectByDataStructure, "b"}};
  for (const auto& [method, totalTextWeight] : cases) {
    SCOPED_TRACE(method);
    const fs::path xlsx = Convert(method, true);
    EXPECT_EQ(Cells(xlsx, "B2 C2 B3 C3 D2 D3 B4 C4"),
              std::string("B2 1234567 General -\n"
                          "C2 '12,345.67' General -\n"
                          "B3 987654 General -\n"
                          "C3 '1,234.5' General -\n"
                          "D2 '01,234' General -\n"
                          "D3 '12,34' General -\n"
                          "B4 2222221 General b\n"
                          "C4 '1,113,580.17' General ") +
                  totalTextWeight + "\n");
  }
}

TEST_F(FiguresEndToEndTest, AColumnOfFiguresIsWideEnoughToShowThem) {
  // Without kept formatting the figures are shown in 10 points, wider than
  // the page's 7: "2222221" in Arial 10 measures 38.9 points, and a reader
  // shows about 6.2 points per width unit less 4 of padding, so the column
  // needs 6.9 units; one narrower shows "###". The page's column alone
  // gives 6.5.
  for (const int method : {kDetectByBorders, kDetectByDataStructure}) {
    SCOPED_TRACE(method);
    const fs::path xlsx = Convert(method, false);
    EXPECT_EQ(SheetPrint(xlsx, "ws['B4'].value, ws.column_dimensions['B'].width >= 6.9"),
              "2222221 True\n");
  }
}

TEST_F(FiguresEndToEndTest, AColumnOfFiguresKeptAsTextIsWideEnoughToShowThemUnbroken) {
  // A figure kept as text is broken inside its digits where its column is
  // too narrow. "1,113,580.17" in Arial 10 measures about 58.4 points (nine
  // digits of 5.56, three marks of 2.78): (58.4 + 4) / 6.2 = 10.1 units at
  // least; the page's budget column alone gives 8.9.
  const fs::path xlsx = Convert(kDetectByBorders, false);
  EXPECT_EQ(SheetPrint(xlsx, "repr(ws['C4'].value), ws.column_dimensions['C'].width >= 10.1"),
            "'1,113,580.17' True\n");
}

TEST_F(FiguresEndToEndTest, ALabelOfTwoLinesShowsBothInItsRow) {
  // The page's row is just tall enough for two lines of 7 points; shown in
  // 10 points they need two lines of 1.2 times that size and a little
  // padding, about 26 points. The page's height alone gives 23. Method 1
  // keeps the page's line break, method 2 joins the lines with a blank.
  const std::pair<int, const char*> cases[] = {
      {kDetectByBorders, "'North and\\nhighlands' True\n"},
      {kDetectByDataStructure, "'North and highlands' True\n"}};
  for (const auto& [method, expected] : cases) {
    SCOPED_TRACE(method);
    const fs::path xlsx = Convert(method, false);
    EXPECT_EQ(SheetPrint(xlsx, "repr(ws['A2'].value), ws.row_dimensions[2].height >= 26"),
              expected);
  }
}

}  // namespace
