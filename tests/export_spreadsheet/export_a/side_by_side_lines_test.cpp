// Columns of labels and values read row by row.
#include "export/spreadsheet/export_a/side_by_side_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text_routines.h"
#include "support/model/page_model_builder.h"

using testsupport::PageModelBuilder;

namespace {

struct PlacedWord {
  const char* text;
  float x;
  float y;
};

// A block of one paragraph per column, each line one word 40 wide and 10
// high; the rows found, each as its texts joined by "|" ("-" for a column
// without a line).
std::vector<std::string> Rows(const std::vector<std::vector<PlacedWord>>& columns) {
  PageModelBuilder builder;
  builder.Block();
  for (const auto& column : columns) {
    builder.Paragraph();
    for (std::size_t i = 0; i < column.size(); ++i) {
      if (i > 0) builder.Line();
      builder.Word(column[i].text, {column[i].x, column[i].y, 40, 10});
    }
  }
  const auto built = builder.Finish();
  const auto* block = dynamic_cast<const nsPDFData::CTextLine*>(built.page->textObjects.front().get());
  std::vector<std::string> rows;
  for (const auto& row : SideBySideLineRows(*block)) {
    std::string text;
    for (const nsPDFData::CTextLine* line : row) {
      if (!text.empty()) text += "|";
      text += line ? WideToUtf8(line->words.front()->text) : "-";
    }
    rows.push_back(text);
  }
  return rows;
}

TEST(SideBySideLinesTest, ValuesFarRightOfTheirLabelsShareTheirRows) {
  const std::vector<std::string> expected{"Class|-", "Assets|5,111", "Units|49", "Price|104.03"};
  EXPECT_EQ(Rows({{{"Class", 70, 100}, {"Assets", 70, 120}, {"Units", 70, 140}, {"Price", 70, 160}},
                  {{"5,111", 480, 120}, {"49", 480, 140}, {"104.03", 480, 160.5f}}}),
            expected);
}

TEST(SideBySideLinesTest, EachColumnButTheLastAsWideAsItsWidestLineAndALineHeight) {
  PageModelBuilder builder;
  builder.Block().Paragraph().Word("Assets", {70, 100, 60, 10}).Line().Word("Units", {70, 120, 30, 10});
  builder.Paragraph().Word("5,111", {480, 100, 25, 10}).Line().Word("49", {490, 120, 10, 10});
  const auto built = builder.Finish();
  const auto* block = dynamic_cast<const nsPDFData::CTextLine*>(built.page->textObjects.front().get());
  EXPECT_EQ(SideBySideColumnWidths(SideBySideLineRows(*block)), (std::vector<float>{70}));
  EXPECT_TRUE(SideBySideColumnWidths({}).empty());
  EXPECT_TRUE(SideBySideColumnWidths({{}}).empty());
}

TEST(SideBySideLinesTest, PiecesOfOneLineOfThePageAreOneRowWhateverTheirGaps) {
  const std::vector<std::string> expected{"Date:|28/11|Hour:"};
  EXPECT_EQ(Rows({{{"Date:", 70, 100}}, {{"28/11", 115, 100.5f}}, {{"Hour:", 160, 100}}}), expected);
  // Overlapping pieces are not side by side.
  EXPECT_TRUE(Rows({{{"Date:", 70, 100}}, {{"28/11", 100, 100}}}).empty());
}

TEST(SideBySideLinesTest, OtherColumnsReadOneAfterTheOther) {
  // Running text in two columns: a gutter of one line height.
  EXPECT_TRUE(Rows({{{"left", 70, 100}, {"text", 70, 112}}, {{"right", 120, 100}, {"text", 120, 112}}})
                  .empty());
  // A value without a label on its height.
  EXPECT_TRUE(Rows({{{"Assets", 70, 100}}, {{"5,111", 480, 100}, {"49", 480, 130}}}).empty());
  // One paragraph alone.
  EXPECT_TRUE(Rows({{{"Assets", 70, 100}, {"Units", 70, 120}}}).empty());
}

}  // namespace
