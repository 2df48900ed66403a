// Export A's rows and cells, from page models built in code and measured
// with the fake measure (width 0.5 x size per character, height 1.2 x size).
#include "export/spreadsheet/export_a/rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_spreadsheet/export_a/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "support/model/page_model_builder.h"

using namespace sheetmill_test;
using testsupport::BlockAt;
using testsupport::BuiltPage;
using testsupport::CellSpec;
using testsupport::PageModelBuilder;
using testsupport::WordSpec;

namespace {

using sheetmill_test::At;

class ExportARowsTest : public ::testing::Test {
 protected:
  // Writes every block of the builder's page.
  void WriteBlocks(PageModelBuilder& builder) {
    pages_.push_back(builder.Finish());
    for (size_t i = 0; i < pages_.back().page->textObjects.size(); ++i) {
      BlockRowsA(writer(), BlockAt(pages_.back(), i));
    }
  }

  CXlsxBorderExport& writer() { return *writer_; }
  // The rows so far (the writer's spool is emptied into the test's copy).
  std::vector<RowSeen> Rows() {
    spooledRows_ += SpooledText(writer_->rowsXml);
    return RowsOf(spooledRows_);
  }
  // The shared-string items so far (the writer's spool is emptied into
  // the test's copy).
  std::string Items() {
    spooledItems_ += SpooledText(writer_->packageWriter->sharedStringItems);
    return spooledItems_;
  }
  std::vector<std::string> Strings() { return SharedStringTexts(Items()); }
  std::string Style(int style) const { return CellStyleXml(writer_->styles, style); }

  // A fresh writer in place of the one before.
  void UseWriter(bool keepFormatting, bool textRows = true) {
    writer_ = InMemoryXlsxWriter(keepFormatting, textRows);
    spooledItems_.clear();
    spooledRows_.clear();
  }

  std::unique_ptr<CXlsxBorderExport> writer_ = InMemoryXlsxWriter(true);
  std::vector<BuiltPage> pages_;
  std::string spooledItems_;  // of writer_
  std::string spooledRows_;   // of writer_
};

// A block of three lines.
void ThreeLines(PageModelBuilder& builder) {
  builder.Block()
      .Word(At("Alpha", 72, 50))
      .Line()
      .Word(At("Beta", 72, 62))
      .Line()
      .Word(At("Gamma", 72, 74));
}

// Three lines, and a 2 x 3 table (columns 50, 50 and 100 wide; rows 20 and
// 30 high) whose first column is merged over both rows.
void ThreeLinesAndATable(PageModelBuilder& builder) {
  ThreeLines(builder);
  builder.Block()
      .Table({100, 120, 150}, {72, 122, 172, 272})
      .Cell({.rowStart = 1, .colStart = 1, .rowEnd = 2})
      .Word(At("Merged", 75, 110))
      .Cell({.rowStart = 1, .colStart = 2})
      .Word(At("b1", 125, 105))
      .Cell({.rowStart = 1, .colStart = 3})
      .Word(At("c1", 175, 105))
      .Cell({.rowStart = 2, .colStart = 2})
      .Word(At("b2", 125, 125))
      .Cell({.rowStart = 2, .colStart = 3});
}

TEST_F(ExportARowsTest, LinesAreRowsOfOneCellAndAGroupEndsWithASpacerRow) {
  PageModelBuilder builder;
  ThreeLines(builder);
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i].number, i + 1);
    EXPECT_EQ(rows[i].spans, "1:1");
    EXPECT_EQ(rows[i].height, "12.000");  // the measured height beats the 10-point box
    ASSERT_EQ(rows[i].cells.size(), 1u);
    EXPECT_EQ(rows[i].cells[0].reference, "A" + std::to_string(i + 1));
    EXPECT_EQ(rows[i].cells[0].type, "s");
    EXPECT_EQ(rows[i].cells[0].value, std::to_string(i));
  }
  EXPECT_EQ(rows[3].height, "13.000");
  EXPECT_TRUE(rows[3].cells.empty());
  EXPECT_EQ(Strings(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(writer().rowCount, 4);
  EXPECT_NE(
      Style(rows[0].cells[0].style).find("<alignment horizontal=\"left\" vertical=\"center\"/>"),
      std::string::npos);
}

TEST_F(ExportARowsTest, ATableIsABlockOfRowsWithMergedRangesAndOneSpacerRow) {
  PageModelBuilder builder;
  ThreeLinesAndATable(builder);
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_EQ(rows.size(), 7u);  // 3 lines, a spacer, 2 table rows, a spacer
  EXPECT_EQ(rows[4].number, 5);
  EXPECT_EQ(rows[4].spans, "1:3");
  EXPECT_EQ(rows[4].height, "25.000");
  EXPECT_EQ(rows[5].height, "35.000");
  EXPECT_EQ(rows[6].number, 7);
  EXPECT_EQ(rows[6].height, "13.000");

  ASSERT_EQ(rows[4].cells.size(), 3u);
  ASSERT_EQ(rows[5].cells.size(), 3u);
  EXPECT_EQ(rows[4].cells[0].reference, "A5");
  EXPECT_EQ(rows[4].cells[0].type, "s");
  // The merged range's second position: an empty cell of the same style.
  EXPECT_EQ(rows[5].cells[0].reference, "A6");
  EXPECT_EQ(rows[5].cells[0].type, "");
  EXPECT_EQ(rows[5].cells[0].value, "");
  EXPECT_EQ(rows[5].cells[0].style, rows[4].cells[0].style);
  // A cell without words is still a (empty) string cell.
  EXPECT_EQ(rows[5].cells[2].reference, "C6");
  EXPECT_EQ(rows[5].cells[2].type, "s");
  EXPECT_EQ(Strings(),
            (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Merged", "b1", "c1", "b2", ""}));

  EXPECT_EQ(writer().mergedCellCount, 1);
  EXPECT_EQ(WideToUtf8(writer().mergedCellXml), "<mergeCell ref=\"A5:A6\"/>");
  EXPECT_EQ(writer().columnWidths, (std::vector<float>{50, 50, 100}));
}

TEST_F(ExportARowsTest, AHyperlinkOfAMergedCellBelongsToItsFirstPosition) {
  PageModelBuilder builder;
  WordSpec link = At("site", 125, 110);
  link.linkKind = kWebLink;
  link.linkTarget = "example.com/a?b&c";
  WordSpec second = At("more", 125, 110);
  second.linkKind = kWebLink;
  second.linkTarget = "example.org";
  WordSpec page = At("p3", 72, 50);
  page.linkKind = kPageLink;
  page.linkTarget = "3";
  builder.Block().Word(page);
  builder.Block()
      .Table({100, 120, 140}, {72, 122, 172})
      .Cell({.rowStart = 1, .colStart = 2, .rowEnd = 2})
      .Word(link)
      .Word(second);
  WriteBlocks(builder);
  // The line and its spacer take rows 1 and 2; the table starts at row 3. A
  // page link has no address and is left out; one hyperlink per cell.
  ASSERT_EQ(writer().hyperlinks.size(), 1u);
  EXPECT_EQ(WideToUtf8(writer().hyperlinks[0].cellReference), "B3");
  EXPECT_EQ(WideToUtf8(writer().hyperlinks[0].target), "http://example.com/a?b&c");
  EXPECT_EQ(WideToUtf8(writer().mergedCellXml), "<mergeCell ref=\"B3:B4\"/>");
}

TEST_F(ExportARowsTest, OnlyAOneWordLineAloneInItsCellIsANumber) {
  struct Case {
    std::vector<std::vector<std::string>> lines;  // the cell's lines of words
    bool number;
    std::string value;  // the number written, or the shared string's text
  };
  const Case cases[] = {
      {{{"12.5"}}, true, "12.5"}, {{{"+5"}}, true, "5"},
      {{{"-.5"}}, true, "-0.5"},  {{{"12", "kg"}}, false, "12 kg"},
      {{{"007"}}, false, "007"},  {{{"1234567890123456"}}, false, "1234567890123456"},
      {{{"5."}}, false, "5."},    {{{"12"}, {"kg"}}, false, "12\r\nkg"},
  };
  for (const Case& c : cases) {
    UseWriter(false);
    PageModelBuilder builder;
    builder.Block().Table({100, 140}, {72, 272}).Cell({});
    float y = 105;
    for (size_t l = 0; l < c.lines.size(); ++l) {
      if (l > 0) builder.Line();
      float x = 75;
      for (const std::string& word : c.lines[l]) {
        builder.Word(At(word, x, y));
        x += 5.0f * static_cast<float>(word.size()) + 5;
      }
      y += 12;
    }
    WriteBlocks(builder);
    const std::vector<RowSeen> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].cells.size(), 1u);
    const CellSeen& cell = rows[0].cells[0];
    // The text takes its shared-string number either way.
    ASSERT_EQ(Strings().size(), 1u);
    if (c.number) {
      EXPECT_EQ(cell.type, "") << c.value;
      EXPECT_EQ(cell.value, c.value);
    } else {
      EXPECT_EQ(cell.type, "s") << c.value;
      EXPECT_EQ(Strings()[0], c.value);
    }
  }
}

TEST_F(ExportARowsTest, ALineOfHebrewIsWrittenFromRightToLeft) {
  PageModelBuilder builder;
  builder.Block().Word(At("עולם", 72, 50)).Word(At("שלום", 120, 50));
  WriteBlocks(builder);
  EXPECT_EQ(Strings(), std::vector<std::string>{"שלום עולם"});
}

TEST_F(ExportARowsTest, ANumberInATextRowIsANumberToo) {
  PageModelBuilder builder;
  builder.Block().Word(At("42", 72, 50)).Line().Word(At("x", 72, 62));
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].cells[0].type, "");
  EXPECT_EQ(rows[0].cells[0].value, "42");
  EXPECT_EQ(rows[1].cells[0].type, "s");
  EXPECT_EQ(rows[1].cells[0].value, "1");
}

TEST_F(ExportARowsTest, ACellWrapsWhenItsTextIsAsWideAsItsColumnsOrHasSeveralLines) {
  UseWriter(false);
  // Columns of 40 and 60 points; an 18-character word is 90 points wide.
  const std::string wide(18, 'w');
  PageModelBuilder builder;
  builder.Block()
      .Table({100, 120, 140, 170}, {72, 112, 172})
      .Cell({.rowStart = 1, .colStart = 1, .colEnd = 2})
      .Word(At(wide, 75, 105))
      .Cell({.rowStart = 2, .colStart = 1})
      .Word(At(wide, 75, 125))
      .Cell({.rowStart = 2, .colStart = 2})
      .Word(At("x", 115, 125))
      .Cell({.rowStart = 3, .colStart = 1, .colEnd = 2})
      .Word(At("a", 75, 145))
      .Line()
      .Word(At("b", 75, 157));
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  auto wraps = [this](const CellSeen& cell) {
    return Style(cell.style).find("wrapText=\"1\"") != std::string::npos;
  };
  EXPECT_FALSE(wraps(rows[0].cells[0]));  // 90 points across 100
  EXPECT_TRUE(wraps(rows[1].cells[0]));   // 90 points in 40
  EXPECT_FALSE(wraps(rows[1].cells[1]));
  EXPECT_TRUE(wraps(rows[2].cells[0]));  // two lines
  EXPECT_EQ(Strings()[3], "a\r\nb");
}

TEST_F(ExportARowsTest, TableAreasOnlyLeaveOutTheLinesAndTheirSpacerRows) {
  UseWriter(false, false);
  PageModelBuilder builder;
  ThreeLinesAndATable(builder);
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cells[0].reference, "A1");
  EXPECT_EQ(rows[2].number, 3);
  EXPECT_TRUE(rows[2].cells.empty());
  EXPECT_EQ(Strings().size(), 5u);  // the five table cells
}

TEST_F(ExportARowsTest, KeepFormattingCarriesBordersFillsAndFonts) {
  struct Case {
    bool keepFormatting;
    const char* borderAndFill;
    const char* size;
  };
  const Case cases[] = {
      {false, "fillId=\"0\" borderId=\"1\"", "<sz val=\"10\"/>"},
      {true, "fillId=\"2\" borderId=\"2\"", "<sz val=\"14\"/>"},
  };
  for (const Case& c : cases) {
    UseWriter(c.keepFormatting);
    WordSpec big = At("Big", 75, 105);
    big.size = 14.7f;
    big.font = "Times New Roman";
    PageModelBuilder builder;
    builder.Block()
        .Table({100, 130}, {72, 172})
        .Cell({.borders = AllSides(0, 0, 255, 0.75f), .fill = {255, 255, 0, 255}})
        .Word(big);
    WriteBlocks(builder);
    const std::vector<RowSeen> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    const std::string style = Style(rows[0].cells[0].style);
    EXPECT_NE(style.find(c.borderAndFill), std::string::npos) << style;
    const std::string font = WideToUtf8(writer().styles.StylesBodyA());
    EXPECT_NE(font.find(std::string("<font>") + c.size + "<name val=\"Times New Roman\"/>"),
              std::string::npos)
        << font;
  }
}

TEST_F(ExportARowsTest, WhiteTextIsReadableWhereTheCellHasNoFill) {
  WordSpec onRed = At("Head", 75, 105);
  WordSpec plain = At("Note", 72, 200);
  PageModelBuilder builder;
  builder.Block().Table({100, 130}, {72, 172}).Cell({.fill = {200, 0, 0, 255}}).Word(onRed);
  builder.Block().Word(plain);
  pages_.push_back(builder.Finish());
  for (auto& block : pages_.back().page->textObjects) {
    auto& line = dynamic_cast<nsPDFData::CTextLine&>(*block);
    for (auto& item : line.children) {
      auto& paragraph = dynamic_cast<nsPDFData::CTextLine&>(*item);
      for (auto& child : paragraph.children) {
        if (auto* table = dynamic_cast<nsPDFData::CLogicTable*>(child.get())) {
          dynamic_cast<nsPDFData::CTextLine&>(*table->cells[0]->content->children[0])
              .words[0]
              ->colour = {1, 1, 1, 255};
        } else {
          dynamic_cast<nsPDFData::CTextLine&>(*child).words[0]->colour = {1, 1, 1, 255};
        }
      }
    }
    BlockRowsA(writer(), line);
  }
  const std::string items = Items();
  // The header keeps its white on its red fill; the line on a plain cell
  // takes the automatic colour.
  EXPECT_NE(items.find("<color rgb=\"FFFFFFFF\"/><rFont val=\"Arial\"/></rPr><t "
                       "xml:space=\"preserve\">Head"),
            std::string::npos)
      << items;
  EXPECT_NE(items.find("<color auto=\"1\"/><rFont val=\"Arial\"/></rPr><t "
                       "xml:space=\"preserve\">Note"),
            std::string::npos)
      << items;
}

TEST_F(ExportARowsTest, NumberCellsShowTheDigitsOfThePage) {
  PageModelBuilder builder;
  builder.Block().Word(At("54.0", 72, 50)).Line().Word(At("7", 72, 62));
  builder.Block().Table({100, 120}, {72, 122}).Cell({}).Word(At("3.50", 75, 105));
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].cells[0].value, "54.0");
  EXPECT_NE(Style(rows[0].cells[0].style).find("numFmtId=\"164\""), std::string::npos);
  EXPECT_EQ(Style(rows[1].cells[0].style).find("numFmtId"), std::string::npos);
  EXPECT_EQ(rows[3].cells[0].value, "3.50");
  EXPECT_NE(Style(rows[3].cells[0].style).find("numFmtId=\"2\""), std::string::npos);
}

TEST_F(ExportARowsTest, CellsOutsideTheGridAndOverlappingRangesAreLeftOut) {
  UseWriter(false);
  PageModelBuilder builder;
  builder.Block()
      .Table({100, 120, 140}, {72, 122, 172, 222})
      .Cell({.rowStart = 1, .colStart = 2, .rowEnd = 2})  // B1:B2
      .Word(At("kept", 125, 105))
      .Cell({.rowStart = 2, .colStart = 1, .colEnd = 3})  // meets B2: A2 alone
      .Word(At("alone", 75, 125))
      .Cell({.rowStart = 1, .colStart = 2})  // B1 is taken
      .Word(At("taken", 125, 105))
      .Cell({.rowStart = 0, .colStart = 1})  // no row 0
      .Word(At("zero", 75, 105))
      .Cell({.rowStart = 1, .colStart = 3, .colEnd = 4})  // no column 4
      .Word(At("beyond", 175, 105));
  builder.Block().Table({200}, {72, 122}).Cell({}).Word(At("flat", 75, 205));
  WriteBlocks(builder);
  EXPECT_EQ(WideToUtf8(writer().mergedCellXml), "<mergeCell ref=\"B1:B2\"/>");
  EXPECT_EQ(writer().mergedCellCount, 1);
  EXPECT_EQ(Strings(), (std::vector<std::string>{"kept", "alone"}));
  const std::vector<RowSeen> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);  // 2 table rows and a spacer; the flat table only its spacer
  ASSERT_EQ(rows[1].cells.size(), 2u);
  EXPECT_EQ(rows[1].cells[0].reference, "A2");
  EXPECT_EQ(rows[1].cells[1].reference, "B2");
}

TEST_F(ExportARowsTest, ColumnWidthsAreTheWidestOfTheSheetsTables) {
  std::vector<float> widths;
  UpdateColumnWidthsA(widths, {0, 50, 100});
  UpdateColumnWidthsA(widths, {10, 40, 120, 140});
  EXPECT_EQ(widths, (std::vector<float>{50, 80, 20}));
}

TEST_F(ExportARowsTest, ATextRowAfterATableTakesItsHeightFromItsOwnWords) {
  WordSpec tall = At("Tall", 75, 105);
  tall.size = 30;
  tall.box.height = 30;
  PageModelBuilder builder;
  builder.Block().Table({100, 140}, {72, 272}).Cell({}).Word(tall);
  builder.Block().Word(At("small", 72, 200));
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].cells[0].reference, "A3");
  EXPECT_EQ(rows[2].height, "12.000");
}

// The blanks between two words are whole units of the first word and a
// blank in its own size, however the workbook shows it: 2-point
// "abcdefgh " is 9 points wide, so a 30-point gap holds 3 units, though
// the word itself is 40 points wide as shown without kept formatting.
TEST_F(ExportARowsTest, TheBlanksOfAGapComeFromTheWordInItsOwnSize) {
  for (const bool keepFormatting : {false, true}) {
    UseWriter(keepFormatting);
    const float shownWidth = keepFormatting ? 8 : 40;
    WordSpec small = At("abcdefgh", 100, 50);
    small.size = 2;
    for (const float gap : {30.0f, 8.5f}) {
      PageModelBuilder builder;
      builder.Block().Word(small).Word(At("x", 100 + shownWidth + gap, 50));
      WriteBlocks(builder);
    }
    EXPECT_EQ(Strings(), (std::vector<std::string>{"abcdefgh   x", "abcdefgh x"}))
        << keepFormatting;
  }
}

// A line of the page in three pieces is one row of three cells; the sheet's
// used range reaches the third, which no column width covers.
TEST_F(ExportARowsTest, TheUsedRangeHoldsTheLastPieceOfALineInPieces) {
  PageModelBuilder builder;
  builder.Block();
  builder.Paragraph().Word(At("Date:", 70, 100));
  builder.Paragraph().Word(At("28/11", 115, 100));
  builder.Paragraph().Word(At("Hour:", 160, 100));
  WriteBlocks(builder);
  const std::vector<RowSeen> rows = Rows();
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(rows[0].cells.size(), 3u);
  EXPECT_EQ(rows[0].cells[2].reference, "C1");
  EXPECT_EQ(AttributeValues(WideToUtf8(SheetHeadA(writer(), 1)), "ref"),
            std::vector<std::string>{"A1:C2"});
}

}  // namespace
