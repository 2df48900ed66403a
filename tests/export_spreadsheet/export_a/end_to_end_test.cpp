// Export A end to end: pages with ruled tables go through the writer, and
// independent readers (openpyxl, xmllint) check the workbooks: a page built
// in code with a hyperlink in a table, a generated PDF through the page
// extraction with its analysis passes, and every document of the corpus.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "export/spreadsheet/export_a/driver.h"
#include "export_spreadsheet/export_a/checks.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/output_types.h"
#include "platform/folders.h"
#include "support/conversion/file_conversion.h"
#include "support/fake_measure.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using namespace sheetmill_test;
using testsupport::PageModelBuilder;

namespace {

// For each listed cell of the first sheet (or of the sheet named before a
// "!"), a line "cell value|merged range|left,right,top,bottom border
// styles|fill": the value as Python's repr, the merged range holding the
// cell or "-", "-" for a side without border and for no fill.
std::string CellFacts(const fs::path& xlsx, const std::vector<std::string>& cells) {
  std::string list;
  for (const std::string& cell : cells) list += (list.empty() ? "" : " ") + cell;
  return RunOpenpyxl(
      "import sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "for ref in '" +
          list +
          "'.split():\n"
          "    ws = wb.worksheets[0]\n"
          "    if '!' in ref:\n"
          "        name, ref = ref.split('!')\n"
          "        ws = wb[name]\n"
          "    c = ws[ref]\n"
          "    merged = [str(r) for r in ws.merged_cells.ranges if ref in r]\n"
          "    sides = ','.join(getattr(c.border, s).style or '-' for s in "
          "('left', 'right', 'top', 'bottom'))\n"
          "    fill = c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else '-'\n"
          "    print(ref, repr(c.value), merged[0] if merged else '-', sides, fill, sep='|')\n",
      xlsx);
}

// Converts the PDF through the task manager with tables by their ruling
// lines, a sheet (or CSV file) per page and the formatting kept.
ConversionKind ConvertByBorders(const fs::path& pdf, const fs::path& output, int outputType,
                                const std::string& password = "") {
  testsupport::FileConversionRequest request;
  request.pdf = pdf;
  request.outputPath = output;
  request.outputType = outputType;
  request.password = password;
  request.spreadsheet = {kDetectByBorders, false, true, false};
  const testsupport::FileConversionOutcome outcome = testsupport::ConvertFile(request);
  for (const ConversionProblem& problem : outcome.problems) ADD_FAILURE() << problem.text;
  return outcome.kind;
}

class ExportAEndToEndTest : public testsupport::TempFolderTest {};

TEST_F(ExportAEndToEndTest, ATableWithAMergedCellFillBordersAndAHyperlink) {
  // Three lines, then a 2 x 3 table: a red-filled header whose second cell
  // spans two columns and holds a link, and a row of plain cells.
  PageModelBuilder builder;
  builder.Block()
      .Word(WordSpecAt("Report", 72, 50))
      .Line()
      .Word(WordSpecAt("Week", 72, 62))
      .Word(WordSpecAt("12", 100, 62))
      .Line()
      .Word(WordSpecAt("North", 72, 74));
  testsupport::WordSpec link = WordSpecAt("site", 125, 105);
  link.linkKind = kWebLink;
  link.linkTarget = "www.example.com/stock?a=1&b=2";
  const CellBorders ruled = AllSides(0, 0, 0, 0.75f);
  const RgbaColour red{255, 0, 0, 255};
  builder.Block()
      .Table({100, 120, 140}, {72, 122, 172, 222})
      .Cell({.borders = ruled, .fill = red})
      .Word(WordSpecAt("Fruit", 75, 105))
      .Cell({.colStart = 2, .colEnd = 3, .borders = ruled, .fill = red})
      .Word(link)
      .Cell({.rowStart = 2, .borders = AllSides(0, 0, 255, 2.5f, kDashSolid)})
      .Word(WordSpecAt("Apples", 75, 125))
      .Cell({.rowStart = 2, .colStart = 2, .borders = ruled})
      .Word(WordSpecAt("12", 125, 125))
      .Cell({.rowStart = 2, .colStart = 3, .borders = AllSides(0, 0, 0, 1, kDashDashed)})
      .Word(WordSpecAt("3.50", 175, 125));
  const testsupport::BuiltPage built = builder.Finish();

  const fs::path output = dir() / "table.xlsx";
  BorderExportHolder holder;
  ASSERT_TRUE(BeginExcelExportA(holder, 1, dir(), platform::ProgramFolder(), output,
                                testsupport::FakeMeasureText, false, true, true, kOutputXlsx,
                                true));
  ASSERT_TRUE(ExportPageA(*holder.xlsxWriter, *built.page, 1));
  ASSERT_TRUE(FinishExcelExportA(*holder.xlsxWriter, u""));
  FreeBorderExportHolder(holder);

  ExpectWellFormedWorkbook(output, dir() / "parts", 10);
  EXPECT_EQ(WorkbookValues(output),
            "[Page1]\nReport||\nWeek 12||\nNorth||\n||\nFruit|site|\nApples|12|3.5\n");
  // (openpyxl draws a merged range's outline itself, so only the range's
  // first cell is read back here.)
  EXPECT_EQ(CellFacts(output, {"A5", "B5", "A6", "C6"}),
            "A5|'Fruit'|-|thin,thin,thin,thin|FFFF0000\n"
            "B5|'site'|B5:C5|thin,thin,thin,thin|FFFF0000\n"
            "A6|'Apples'|-|thick,thick,thick,thick|-\n"
            "C6|3.5|-|dashed,dashed,dashed,dashed|-\n");
  EXPECT_EQ(RunOpenpyxl("import sys, openpyxl\n"
                        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                        "print([(c.coordinate, c.hyperlink.target) for row in ws.iter_rows()\n"
                        "       for c in row if c.hyperlink])\n",
                        output),
            "[('B5', 'http://www.example.com/stock?a=1&b=2')]\n");
}

TEST_F(ExportAEndToEndTest, AGeneratedPageComesOutWithItsRuledTable) {
  const fs::path pdf = testsupport::FixturePath("export_a_table.pdf");
  const fs::path output = dir() / "page.xlsx";
  ASSERT_EQ(ConvertByBorders(pdf, output, kOutputXlsx), ConversionKind::Done);
  ExpectWellFormedWorkbook(output, dir() / "parts", 9);
  // The three lines, a spacer row, the table (its two-line cell one cell).
  EXPECT_EQ(WorkbookValues(output),
            "[Page1]\nFruit stock report||\nWeek 12, warehouse north||\nAll quantities in "
            "crates||\n||\nFruit|Stock and price|\nGreen\napples|12|3.5\n");
  const std::string facts = CellFacts(output, {"A5", "B5", "B6"});
  EXPECT_NE(facts.find("A5|'Fruit'|-|thin,thin,thin,thin|FFC"), std::string::npos) << facts;
  EXPECT_NE(facts.find("B5|'Stock and price'|B5:C5|thin,thin,thin,thin|FFC"), std::string::npos)
      << facts;
  EXPECT_NE(facts.find("B6|12|-|thin,thin,thin,thin|-"), std::string::npos) << facts;
  // The numbers show as the page wrote them.
  EXPECT_EQ(RunOpenpyxl("import sys, openpyxl\n"
                        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                        "print(ws['B6'].number_format, ws['C6'].number_format, ws['C6'].value)\n",
                        output),
            "General 0.00 3.5\n");

  ASSERT_EQ(ConvertByBorders(pdf, dir() / "csv", kOutputCsv), ConversionKind::Done);
  EXPECT_EQ(ReadText(dir() / "csv" / "Page1.csv"),
            "\xEF\xBB\xBF\"Fruit stock report\",\n\"Week 12, warehouse north\",\n\"All quantities "
            "in crates\",\n,\n\"Fruit\",\"Stock and price\",,\n\"Green\napples\",\"12\",\"3.50\","
            "\n,\n,\n");
}

// The passwords of the corpus's protected documents.
const std::map<std::string, std::string> kCorpusPasswords = {
    {"camelot-health_protected.pdf", "userpass"}, {"tabula-encrypted.pdf", "userpassword"}};

TEST_F(ExportAEndToEndTest, EveryDocumentOfTheCorpusConverts) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  std::string workbooks;
  for (const fs::path& pdf : pdfs) {
    SCOPED_TRACE(pdf.filename().string());
    const auto password = kCorpusPasswords.find(pdf.filename().string());
    const fs::path output = dir() / (pdf.stem().string() + ".xlsx");
    EXPECT_EQ(ConvertByBorders(pdf, output, kOutputXlsx,
                               password != kCorpusPasswords.end() ? password->second : ""),
              ConversionKind::Done);
    workbooks += " " + testsupport::ShellQuote(output);
  }
  // One reader run over every workbook: each opens, with a sheet per page.
  const std::string opened =
      testsupport::RunCommand(
          "/usr/bin/python3 -W error::UserWarning -c " +
          testsupport::ShellQuote("import sys, openpyxl\n"
                                  "for path in sys.argv[1:]:\n"
                                  "    wb = openpyxl.load_workbook(path)\n"
                                  "    print(len(wb.worksheets) > 0 and all(ws.max_row > 0 for ws "
                                  "in wb.worksheets))\n") +
          workbooks)
          .output;
  std::string expected;
  for (size_t i = 0; i < pdfs.size(); ++i) expected += "True\n";
  EXPECT_EQ(opened, expected);
}

// The ruled tables of the corpus as a person sees them on the page: merged
// cells, borders (thicker rules medium), fills, cells of several lines, and
// the same rows in the CSV files.
TEST_F(ExportAEndToEndTest, TheCorpusRuledTablesKeepTheirShape) {
  if (testsupport::CorpusPdfs().empty()) GTEST_SKIP() << "the corpus is not available";
  struct Case {
    const char* document;
    std::vector<std::string> cells;
    const char* facts;
    const char* csvLine;  // a line of Page1.csv
  };
  const Case cases[] = {
      {"camelot-row_span_1",
       {"A2", "B2", "C2", "B11", "D11"},
       "A2|'GMC'|A2:A11|medium,medium,medium,medium|-\n"
       "B2|'Sacramento'|B2:B5|medium,medium,medium,medium|-\n"
       "C2|'Anthem Blue Cross'|-|medium,medium,medium,thin|-\n"
       "B11|'Total GMC Enrollment'|B11:C11|medium,medium,medium,medium|-\n"
       "D11|'1,091,255'|-|medium,medium,medium,medium|-\n",
       ",\"Total GMC Enrollment\",,\"1,091,255\",\n"},
      {"camelot-column_span_2",
       {"B4", "C5", "G9"},
       "B4|'No. of\\nHHs'|-|thin,thin,thin,thin|-\n"
       "C5|'All the available individuals'|C5:G7|thin,thin,thin,thin|-\n"
       "G9|1728|-|thin,thin,thin,thin|-\n",
       "\"Anthropometry\",\"2400\",\"All the available individuals\",,,,,\n"},
      {"tabula-spanning_cells",
       {"A4", "B5", "B6"},
       "A4|'Improved operation scenario'|A4:F4|thin,thin,thin,thin|-\n"
       "B5|2007|-|thin,thin,thin,thin|-\n"
       "B6|'1,505'|-|thin,thin,thin,thin|-\n",
       "\"Improved operation scenario\",,,,,,\n"},
      {"camelot-twotables_2",
       {"C4", "D5", "A6", "C21"},
       "C4|'Literacy Status'|C4:H4|thin,medium,medium,thin|-\n"
       "D5|'Read &\\nWrite'|-|thin,thin,thin,thin|-\n"
       "A6|'Kerala'|-|medium,thin,thin,thin|-\n"
       "C21|'Literacy Status'|C21:H21|thin,medium,medium,thin|-\n",
       "\"Kerala\",\"2400\",\"8.8\",\"0.3\",\"20.1\",\"17.0\",\"45.6\",\"8.2\",\n"},
      {"camelot-background_lines_1",
       {"C19", "A26"},
       "C19|'Halt\\nstations'|-|thin,thin,thin,thin|FFCB2028\n"
       "A26|'Total'|A26:B26|thin,thin,thin,-|FFF0CFBE\n",
       "\"State\",\"Date\",\"Halt\nstations\",\"Halt\n"},
      {"tabula-schools",
       {"Page1!A5", "Page1!J5", "Page5!A1"},
       "A5|'Last Name'|-|thin,thin,thin,thin|-\n"
       "J5|'Amount'|-|thin,thin,thin,thin|-\n"
       "A1|'Vote Yes for Strong Schools'|-|-,-,-,-|-\n",
       "\"Lidstad\",\"Dick & Peg\",\"62 Mississippi River Blvd N\",\"Saint Paul\",\"MN\","
       "\"55104\",\"retired\",,\"10/12/2012\",\"60.00\",\n"},
      // Two tables side by side, the right one a little higher: the left
      // one is read first.
      // Labels with their values far to the right under a year heading
      // between two rules: the heading over its column with the rules as
      // its borders, each value in its label's row, a number.
      {"camelot-edge_tol",
       {"B5", "A8", "B8", "B21"},
       "B5|2016|-|-,-,thin,thin|-\n"
       "A8|'Net Asset Value at 31 December'|-|-,-,-,-|-\n"
       "B8|'5,111,372'|-|-,-,-,-|-\n"
       "B21|'(106,870)'|-|-,-,-,-|-\n",
       "\"Costs\",\"(106,870)\",\n"},
      {"tabula-AnimalSounds1",
       {"A2", "A7"},
       "A2|'Cat'|-|-,-,thin,thin|-\n"
       "A7|'Dogs/wolves/\\nMore dogs'|-|-,-,thin,thin|-\n",
       "\"Cat\",\"Says\",\"Meow\",\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const fs::path pdf = testsupport::CorpusFolder() / (std::string(c.document) + ".pdf");
    const fs::path output = dir() / (std::string(c.document) + ".xlsx");
    ASSERT_EQ(ConvertByBorders(pdf, output, kOutputXlsx), ConversionKind::Done);
    EXPECT_EQ(CellFacts(output, c.cells), c.facts);

    const fs::path csv = dir() / c.document;
    ASSERT_EQ(ConvertByBorders(pdf, csv, kOutputCsv), ConversionKind::Done);
    EXPECT_NE(ReadText(csv / "Page1.csv").find(c.csvLine), std::string::npos);
  }
}

}  // namespace
