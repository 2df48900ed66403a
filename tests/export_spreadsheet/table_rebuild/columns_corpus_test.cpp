// Export B's columns on real documents: lines outside a table (a title cut
// in two, a key-value block above the table, footnotes and page footers,
// prose beside or below it) and headers narrower than their figures must
// leave every value under its own heading. Each case converts one corpus
// document with the default method and finds a header and a value in the
// workbook as openpyxl reads it; both must lie in one column.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "support/conversion/file_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::ConvertFile;
using testsupport::FileConversionRequest;
using namespace sheetmill_test;

namespace {

struct SameColumn {
  const char* document;
  const char* password;
  const char* headerRow;  // a cell that marks the row of the header
  const char* header;
  const char* valueRow;  // a cell that marks the row of the value
  const char* value;
};

const SameColumn kCases[] = {
    // A subtitle cut in two above the table.
    {"tabula-twotables.pdf", "", "資本金", "資本剰余金", "当期首残高", "749"},
    {"tabula-twotables.pdf", "", "資本金", "利益剰余金", "剰余金の配当", "△525"},
    // A key-value block above the table whose values reach past an empty
    // column.
    {"tabula-encrypted.pdf", "userpassword", "Monitor's Findings", "FLA Benchmark", "Other",
     "FLA Code, Non discrimination: No"},
    // A footnote and a page footer of several pieces below the table.
    {"camelot-column_span_2.pdf", "", "Investigations", "Age/Sex/", "1728", "Men (≥ 18yrs)"},
    {"camelot-column_span_2.pdf", "", "Investigations", "Sample size", "Men (≥ 18yrs)", "1728"},
    // Two columns of prose below the table.
    {"camelot-background_lines_1.pdf", "", "State", "Date", "Rajasthan",
     "2.12.2009 to 19.12.2009"},
    // A page footer with the page number beside it below the table.
    {"tabula-spreadsheet_no_bounding_frame.pdf", "", "PRODUCTS", "11/12", "COTTON", "1.393,4"},
    // A centred header narrower than the right-aligned figures under it.
    {"camelot-twotables_2.pdf", "", "Illiterate", "Read &", "Kerala", "0.5"},
    // Columns set closer than a gap that always cuts: a licence number and
    // its type, a name and the address beside it, a service area and a
    // date, a post code and an occupation.
    {"camelot-m27.pdf", "", "LICENSEE NAME", "TYPE", "648765", "AAA"},
    {"camelot-m27.pdf", "", "LICENSEE NAME", "PREMISE ADDRESS", "SOUTHWEST AIRLINES CO",
     "7100 TERMINAL DRIVE"},
    {"camelot-split_text_lattice.pdf", "", "Name of Licensee", "Service area",
     "Bittel Telecom Private Limited", "Kolkata and Maharastra"},
    {"camelot-split_text_lattice.pdf", "", "Name of Licensee", "Date of signing UL",
     "Bittel Telecom Private Limited", "04-03-2014"},
    {"tabula-schools.pdf", "", "Last Name", "Occupation", "Bennett", "retired"},
    // Two headers a few blanks apart whose second one starts past the
    // first one's column, over a column their row leaves free.
    {"camelot-m27.pdf", "", "LICENSEE NAME", "EXPIRES", "648765", "2014/12/03"},
    {"tabula-schools.pdf", "", "Last Name", "Zip", "Lidstad", "55104"},
    // Two tables stacked on one page whose columns stand apart: the lower
    // table's longer labels must not take the upper table's first header.
    {"camelot-12s0324.pdf", "", "18 years and over", "Total", "Forcible rape", "17.5"},
    // A summary under a block of keys and values ("Tipo de Mayoría:  Más de
    // la mitad") whose pieces must not widen the summary's columns.
    {"tabula-argentina_diputados_voting_record.pdf", "", "Identificados", "Total", "Ausentes",
     "40"},
    {"tabula-argentina_diputados_voting_record.pdf", "", "Presentes", "Votos Afirmativos",
     "Ausentes", "Votos Negativos"},
};

using CellTable = std::vector<std::vector<std::string>>;

CellTable CellRows(const std::string& values) {
  CellTable rows;
  std::istringstream lines(values);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    std::string cell;
    while (std::getline(fields, cell, '|')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// True when the cell is the text, or a cell of several lines whose first
// line is the text ("Read &" of "Read & Write"; a first line indented from
// the cell's widest line comes with leading blanks).
bool CellIs(std::string cell, const std::string& text) {
  cell.erase(0, cell.find_first_not_of(' '));
  return cell == text || cell.starts_with(text + " ");
}

// The column of `text` in the first row that holds both `rowMarker` and
// `text`, or -1.
int ColumnOf(const CellTable& rows, const std::string& rowMarker, const std::string& text) {
  for (const auto& cells : rows) {
    int marker = -1;
    int found = -1;
    for (size_t c = 0; c < cells.size(); ++c) {
      if (CellIs(cells[c], rowMarker)) marker = static_cast<int>(c);
      if (CellIs(cells[c], text) && found < 0) found = static_cast<int>(c);
    }
    if (marker >= 0 && found >= 0) return found;
  }
  return -1;
}

class ExportBColumnsCorpusTest : public testsupport::TempFolderTest {};

TEST_F(ExportBColumnsCorpusTest, EveryValueLiesUnderItsHeading) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  int caseNumber = 0;
  for (const SameColumn& c : kCases) {
    SCOPED_TRACE(std::string(c.document) + ": " + c.header + " / " + c.value);
    const fs::path output = dir() / (std::to_string(++caseNumber) + ".xlsx");
    FileConversionRequest request;
    request.pdf = testsupport::CorpusFolder() / c.document;
    request.password = c.password;
    request.outputPath = output;
    ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
    const CellTable rows = CellRows(WorkbookValues(output));
    const int header = ColumnOf(rows, c.headerRow, c.header);
    ASSERT_GE(header, 0);
    EXPECT_EQ(ColumnOf(rows, c.valueRow, c.value), header);
  }
}

// A stray piece outside the table (a source line's second piece, a page
// number) must not make a column that stays empty across the table: every
// column holds a value in some row of at least three values.
TEST_F(ExportBColumnsCorpusTest, NoColumnIsEmptyAcrossTheTable) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  int caseNumber = 0;
  for (const char* document :
       {"tabula-spreadsheet_no_bounding_frame.pdf",
        "tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf"}) {
    SCOPED_TRACE(document);
    const fs::path output = dir() / ("sheets" + std::to_string(++caseNumber) + ".xlsx");
    FileConversionRequest request;
    request.pdf = testsupport::CorpusFolder() / document;
    request.outputPath = output;
    ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
    const CellTable rows = CellRows(WorkbookValues(output));
    size_t sheets = 0;
    for (size_t first = 0; first < rows.size();) {
      // One sheet: its "[name]" line, then its rows.
      size_t end = first + 1;
      while (end < rows.size() && !(rows[end].size() == 1 && rows[end][0].starts_with("["))) ++end;
      std::vector<bool> filled;
      for (size_t r = first + 1; r < end; ++r) {
        const auto& cells = rows[r];
        if (cells.size() > filled.size()) filled.resize(cells.size(), false);
        const auto values = std::count_if(cells.begin(), cells.end(),
                                          [](const std::string& cell) { return !cell.empty(); });
        if (values < 3) continue;
        for (size_t c = 0; c < cells.size(); ++c) filled[c] = filled[c] || !cells[c].empty();
      }
      for (size_t c = 0; c < filled.size(); ++c) {
        EXPECT_TRUE(filled[c]) << rows[first][0] << " column " << c + 1;
      }
      ++sheets;
      first = end;
    }
    EXPECT_GT(sheets, 0u);
  }
}

// Two tables stacked on one page, each with columns of its own: the lower
// table's figures (12s0324, Table 325) and the voting list below the
// summary block (argentina) fill the columns from the left, with no column
// of the other table left empty between them.
TEST_F(ExportBColumnsCorpusTest, StackedTablesKeepColumnsOfTheirOwn) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  struct StackedRow {
    const char* document;
    std::vector<std::string> cells;  // the row's cells from its second one on
  };
  int caseNumber = 0;
  for (const StackedRow& c :
       {StackedRow{"camelot-12s0324.pdf", {"16,362", "10,644", "5,319", "169", "230"}},
        StackedRow{"tabula-argentina_diputados_voting_record.pdf",
                   {"Frente Cívico por Santiago", "Santiago del Estero", "AFIRMATIVO"}}}) {
    SCOPED_TRACE(c.document);
    const fs::path output = dir() / ("stacked" + std::to_string(++caseNumber) + ".xlsx");
    FileConversionRequest request;
    request.pdf = testsupport::CorpusFolder() / c.document;
    request.outputPath = output;
    ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
    const CellTable rows = CellRows(WorkbookValues(output));
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& cells) {
      return std::find(cells.begin(), cells.end(), c.cells.front()) != cells.end();
    });
    ASSERT_NE(row, rows.end());
    ASSERT_GT(row->size(), c.cells.size());
    EXPECT_FALSE(row->front().empty());
    EXPECT_EQ(std::vector<std::string>(row->begin() + 1, row->begin() + 1 +
                                       static_cast<std::ptrdiff_t>(c.cells.size())),
              c.cells);
  }
}

}  // namespace

// A justified line of prose below or beside a table, whose word spaces are
// stretched past the cut width, stays one cell and opens no column across
// the table.
TEST_F(ExportBColumnsCorpusTest, AStretchedLineOfProseStaysOneCell) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  struct Prose {
    const char* document;
    const char* line;  // the whole line, its words one blank apart
  };
  // Runs of blanks in a cell read as one, as they do on the page.
  auto words = [](const std::string& cell) {
    std::string joined;
    std::istringstream split(cell);
    for (std::string word; split >> word;) joined += (joined.empty() ? "" : " ") + word;
    return joined;
  };
  int caseNumber = 0;
  for (const Prose& c :
       {Prose{"camelot-background_lines_1.pdf", "attached to HIV/AIDS and promoting HIV"},
        Prose{"tabula-spanning_cells.pdf",
              "in all three scenarios. The average UEC values for mid-range servers are based on "
              "the"}}) {
    SCOPED_TRACE(c.document);
    const fs::path output = dir() / ("prose" + std::to_string(++caseNumber) + ".xlsx");
    FileConversionRequest request;
    request.pdf = testsupport::CorpusFolder() / c.document;
    request.outputPath = output;
    ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
    const CellTable rows = CellRows(WorkbookValues(output));
    const bool whole = std::any_of(rows.begin(), rows.end(), [&](const auto& cells) {
      return std::any_of(cells.begin(), cells.end(),
                         [&](const std::string& cell) { return words(cell) == c.line; });
    });
    EXPECT_TRUE(whole);
  }
  // The table above the prose keeps its columns side by side.
  const CellTable rows = CellRows(WorkbookValues(dir() / "prose1.xlsx"));
  EXPECT_EQ(ColumnOf(rows, "State", "Date"), ColumnOf(rows, "Date", "State") + 1);
}

// A heading centred over a group of columns is written once, in the first
// of them, merged across the group: twotables_2's "Literacy Status" over
// "Illiterate" to "College", spanning_cells' scenario heading over the
// whole table, encrypted's "Findings" and "Remediation" over their groups.
TEST_F(ExportBColumnsCorpusTest, GroupHeadingsAreMergedOverTheirColumns) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  struct Merged {
    const char* document;
    const char* password;
    const char* range;  // the merged range and the value of its first cell
  };
  int caseNumber = 0;
  for (const Merged& c : {Merged{"camelot-twotables_2.pdf", "", "C3:H3=Literacy Status"},
                          Merged{"tabula-spanning_cells.pdf", "", "A3:F3=Improved operation scenario"},
                          Merged{"tabula-encrypted.pdf", "userpassword", "B10:F10=Findings"},
                          Merged{"tabula-encrypted.pdf", "userpassword", "G10:J10=Remediation"}}) {
    SCOPED_TRACE(std::string(c.document) + ": " + c.range);
    const fs::path output = dir() / ("merged" + std::to_string(++caseNumber) + ".xlsx");
    FileConversionRequest request;
    request.pdf = testsupport::CorpusFolder() / c.document;
    request.password = c.password;
    request.outputPath = output;
    ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
    const std::string ranges = RunOpenpyxl(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for r in ws.merged_cells.ranges:\n"
        "    print(str(r) + '=' + str(ws.cell(r.min_row, r.min_col).value))\n",
        output);
    EXPECT_NE(ranges.find(std::string(c.range) + "\n"), std::string::npos) << ranges;
  }
}

// Where the page rules its header, the lines of one header cell are one
// cell and the group headings span the columns under their rules:
// 12s0324's Table 324 ("Total", "Male", "Female" over three columns each,
// "Under 18 / years" under them, "Offense charged" in the middle of the
// header's height) and Table 325 ("American / Indian/Alaskan / Native");
// anticlockwise_table_2 ("Any / modern / method", "Traditional method" over
// "Rhythm" to "Folk method"); anticlockwise_table_1 ("Blood Pressure / (No.
// of adults: / 2011-12)" over "Men | Women"); twotables (a grid drawn in a
// clip, which becomes a picture area: its rules are kept before).
// A document and cells of its first sheet as openpyxl reads them.
struct FirstSheetCells {
  const char* document;
  std::vector<const char*> lines;  // "A1=value" or "A1:C1=value" for a merged range
};

// Converts each document into `folder` (method 2) and expects its lines
// among the first sheet's cells.
void ExpectFirstSheetCells(const fs::path& folder, const std::vector<FirstSheetCells>& cases) {
  int caseNumber = 0;
  for (const FirstSheetCells& c : cases) {
    SCOPED_TRACE(c.document);
    const fs::path output = folder / ("cells" + std::to_string(++caseNumber) + ".xlsx");
    FileConversionRequest request;
    request.pdf = testsupport::CorpusFolder() / c.document;
    request.outputPath = output;
    ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
    const std::string cells = RunOpenpyxl(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for r in ws.merged_cells.ranges:\n"
        "    print(str(r) + '=' + str(ws.cell(r.min_row, r.min_col).value))\n"
        "for row in ws.iter_rows():\n"
        "    for cell in row:\n"
        "        if cell.value is not None:\n"
        "            print(cell.coordinate + '=' + str(cell.value))\n",
        output);
    for (const char* line : c.lines) {
      EXPECT_NE(cells.find(std::string(line) + "\n"), std::string::npos) << line;
    }
  }
}

TEST_F(ExportBColumnsCorpusTest, RuledHeadersReadAsThePageRulesThem) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  ExpectFirstSheetCells(
      dir(),
      {{"camelot-12s0324.pdf",
        {"B6:D6=Total", "E6:G6=Male", "H6:J6=Female", "A7=Offense charged", "C7=Under 18 years",
         "D7=18 years and over", "J7=18 years and over",
         "A8=Total . . . . . . . . . . . . . . . . . . . . . . . . .",
         "E45=American Indian/Alaskan Native", "F45=Asian Pacific Islander"}},
       {"camelot-anticlockwise_table_2.pdf",
        {"D2:I2=Modern method", "L2:N2=Traditional method", "C3=Any modern method",
         "J3=Other modern method", "Q3=Number of women", "L3=Rhythm"}},
       {"camelot-anticlockwise_table_1.pdf",
        {"B2:E2=Nutritional Assessment (No. of individuals)",
         "G3:H3=Blood Pressure (No. of adults: 2011-12)", "A4=State", "B4=1975-79",
         "F4=IYCF Practices (No. of mothers: 2011-12)", "G4=Men", "F5=245"}},
       {"tabula-twotables.pdf", {"B5:F5=株主資本", "B6=資本金", "F6=株主資本合計"}}});
}

// An unruled header whose two-line headings are set to the bottom reads as
// one row of whole headings right over the first record.
TEST_F(ExportBColumnsCorpusTest, StackedHeadingLinesReadAsOneCell) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  ExpectFirstSheetCells(dir(), {{"camelot-m27.pdf",
                                 {"A4=LICENSE NUMBER", "B4=TYPE", "E4=PREMISE ADDRESS",
                                  "J4=EXPIRES", "A5=648765", "E5=7100 TERMINAL DRIVE"}}});
}
