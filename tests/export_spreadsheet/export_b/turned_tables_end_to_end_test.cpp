// Tables printed on their side on an upright page (their text running up or
// down the page) come out upright in the spreadsheet outputs, by either
// table method: a generated ruled table, and the corpus's turned tables
// read by openpyxl against the pages as a person reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "jobs/conversion_task.h"
#include "model/output_types.h"
#include "support/conversion/file_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using namespace sheetmill_test;

namespace {

class TurnedTablesTest : public testsupport::TempFolderTest {
 protected:
  // Converts with a sheet (or CSV file) per page by the given method; every
  // page must come through.
  void Convert(const fs::path& pdf, const fs::path& output, int outputType, int method) {
    testsupport::FileConversionRequest request;
    request.pdf = pdf;
    request.outputPath = output;
    request.outputType = outputType;
    request.spreadsheet.detectionMethod = method;
    const testsupport::FileConversionOutcome outcome = testsupport::ConvertFile(request);
    for (const ConversionProblem& problem : outcome.problems) ADD_FAILURE() << problem.text;
    EXPECT_EQ(outcome.kind, ConversionKind::Done);
  }
};

TEST_F(TurnedTablesTest, AGeneratedTablePrintedOnItsSideComesOutUpright) {
  // Page 1: the table's text runs up the page; page 2: down it.
  const fs::path pdf = testsupport::FixturePath("turned_tables.pdf");
  const std::string table = "Name|Quantity|Price\nApples|12|3.5\nPears|7|4.25\n";
  const std::string csv =
      "\xEF\xBB\xBF\"Name\",\"Quantity\",\"Price\",\n\"Apples\",\"12\",\"3.50\","
      "\n\"Pears\",\"7\",\"4.25\",\n";
  for (int method : {kDetectByBorders, kDetectByDataStructure}) {
    SCOPED_TRACE(method);
    const fs::path xlsx = dir() / ("method" + std::to_string(method) + ".xlsx");
    Convert(pdf, xlsx, kOutputXlsx, method);
    EXPECT_EQ(WorkbookValues(xlsx), "[Page1]\n" + table + "[Page2]\n" + table);
    const fs::path folder = dir() / ("csv" + std::to_string(method));
    Convert(pdf, folder, kOutputCsv, method);
    for (const char* sheet : {"Page1.csv", "Page2.csv"}) {
      // Export A closes a page with a row per spare line.
      const std::string text = ReadText(folder / sheet);
      EXPECT_EQ(text.substr(0, csv.size()), csv) << sheet;
    }
  }
}

TEST_F(TurnedTablesTest, TheCorpusTurnedTablesComeOutUpright) {
  if (testsupport::CorpusPdfs().empty()) GTEST_SKIP() << "the corpus is not available";
  // The cells as the pages read turned upright: the header and the first
  // and last rows of the state table (fully ruled, so both methods find
  // it), and of the contraception table (rules under the header only: the
  // text method rebuilds it).
  const struct {
    const char* document;
    int method;
    const char* cells;
    const char* values;
  } cases[] = {
      {"camelot-clockwise_table_1.pdf", kDetectByBorders, "A3 B4 E4 A5 B5 J15",
       "'State' '1975-79' '2011-12' 'Kerala' 5738 18519"},
      {"camelot-anticlockwise_table_1.pdf", kDetectByBorders, "A3 B4 E4 A5 B5 J15",
       "'State' '1975-79' '2011-12' 'Kerala' 5738 18519"},
      {"camelot-clockwise_table_1.pdf", kDetectByDataStructure, "A4 B4 A5 B5 J5 A15 J15",
       "'State' '1975-79' 'Kerala' 5738 2391 'Pooled' 18519"},
      {"camelot-anticlockwise_table_1.pdf", kDetectByDataStructure, "A4 B4 A5 B5 J5 A15 J15",
       "'State' '1975-79' 'Kerala' 5738 2391 'Pooled' 18519"},
      {"camelot-clockwise_table_2.pdf", kDetectByDataStructure, "A3 A5 B5 C5 Q5 A31 B31",
       "'Background characteristic' 'Scheduled caste' 74.8 55.8 '1,363' 'NFHS-1 (1992-93)' 57.7"},
      {"camelot-anticlockwise_table_2.pdf", kDetectByDataStructure, "A3 A5 B5 C5 Q5 A31 B31",
       "'Background characteristic' 'Scheduled caste' 74.8 55.8 '1,363' 'NFHS-1 (1992-93)' 57.7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " by method " + std::to_string(c.method));
    const fs::path xlsx = dir() / (std::to_string(c.method) + c.document + ".xlsx");
    Convert(testsupport::CorpusFolder() / c.document, xlsx, kOutputXlsx, c.method);
    EXPECT_EQ(RunOpenpyxl("import sys, openpyxl\n"
                          "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                          "print(' '.join(repr(ws[ref].value) for ref in '" +
                              std::string(c.cells) + "'.split()))\n",
                          xlsx),
              std::string(c.values) + "\n");
  }
}

}  // namespace
