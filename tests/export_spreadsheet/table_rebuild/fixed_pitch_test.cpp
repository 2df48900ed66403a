// Export B's blanks in text set in a fixed-pitch font: a word space of the
// page is written as one blank, not as the several blanks it would hold in
// a proportional face.
#include <gtest/gtest.h>

#include <string>

#include "export_spreadsheet/export_b/checks.h"
#include "support/conversion/file_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

using namespace sheetmill_test;

namespace {

class FixedPitchTextTest : public testsupport::TempFolderTest {};

// A line of code in the base-14 Courier, one blank between its words.
TEST_F(FixedPitchTextTest, ABlankOfACodeLineStaysOneBlank) {
  testsupport::FileConversionRequest request;
  request.pdf = testsupport::FixturePath("monospace_words.pdf");
  request.outputPath = dir() / "code.xlsx";
  ASSERT_EQ(testsupport::ConvertFile(request).kind, ConversionKind::Done);
  EXPECT_EQ(WorkbookValues(request.outputPath), "[Page1]\nType this:\nx <- scan(f)\n");
}

}  // namespace
