#pragma once
// Helpers of export B's tests: reading a rebuilt table by grid position,
// checking its invariants, and starting each test from a clean export state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/spreadsheet/export_b_cell_model.h"
#include "export/spreadsheet/export_b_state.h"

namespace sheetmill_test {

// What grid position (r, c) (1-based) holds: the words of its cell's
// content joined by blanks, "-1" for an empty position, "-2" for a filler,
// "?" outside the grid.
std::string PositionText(const nsPDFData::CTable& table, size_t row, size_t column);

// The words of a line joined by blanks, in UTF-8.
std::string LineText(const nsPDFData::CTextLine& line);

// Checks the invariants of a table export B built: a rectangular grid of
// `rows` x `columns`, row and column boundaries one more than that and
// non-decreasing, every cell named by exactly the one entry at its start,
// end equal to start, and `cellCount` cells.
void ExpectWellFormedTable(const nsPDFData::CTable& table, size_t rows, size_t columns,
                           size_t cellCount);

// Every sheet of a workbook as openpyxl reads it: "[name]", then one line
// per row with the cell values joined by "|" (an empty cell as nothing);
// the error text when openpyxl cannot open the workbook.
std::string WorkbookValues(const std::filesystem::path& xlsx);

// The workbook passes `unzip -t`, and every XML part of it, unpacked into
// `folder`, passes `xmllint --noout`; at least `minimumParts` were checked.
void ExpectWellFormedWorkbook(const std::filesystem::path& xlsx,
                              const std::filesystem::path& folder, size_t minimumParts);

// Empties the export state (tables, line pieces) before and after a test,
// and sets the shared measure to the fake one.
class ExportBStateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace sheetmill_test
