#include "export/wordprocessing/docx_sections_b.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_b_model.h"
#include "docx_checks.h"
#include "docx_model.h"

namespace {

using docxtest::BContainer;
using docxtest::BLine;
using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::List;
using docxtest::MeasuredState;
using docxtest::Narrow;
using nsPDFData::CTextLine;

// A column at x holding one line of one word, `width` wide.
std::unique_ptr<CTextLine> ColumnAt(float x, float width, float top = 100,
                                    std::u16string_view word = u"w") {
  return BContainer(nsPDFData::kKindParagraph, List(BLine({{word, x, width}}, top)));
}

std::vector<CTextLine*> Pointers(const std::unique_ptr<CTextLine>& block) {
  std::vector<CTextLine*> columns;
  for (const auto& child : block->children)
    columns.push_back(dynamic_cast<CTextLine*>(child.get()));
  return columns;
}

TEST(DocxSectionsBTest, SectionColumnsStartWhereTheBlocksColumnsStart) {
  struct Case {
    const char* name;
    float secondLeft;
    float firstWidth;
    std::u16string_view columns;
  };
  const Case cases[] = {
      // The gap between the columns is part of the first: 300 wide, no space.
      {"apart", 300, 200,
       u"<w:cols w:num=\"2\" w:equalWidth=\"0\"><w:col w:w=\"6000\" w:space=\"0\"/>"
       u"<w:col w:w=\"6240\"/></w:cols>"},
      // Overlapping columns: the second still starts at 300, with no
      // negative space.
      {"overlapping", 300, 260,
       u"<w:cols w:num=\"2\" w:equalWidth=\"0\"><w:col w:w=\"6000\" w:space=\"0\"/>"
       u"<w:col w:w=\"6240\"/></w:cols>"},
  };
  for (const Case& c : cases) {
    auto block = BContainer(nsPDFData::kKindBlock,
                            List(ColumnAt(50, c.firstWidth), ColumnAt(c.secondLeft, 200)));
    const std::u16string mark = docx_b::WriteSectionColumns(Pointers(block), true, true, 612, 792);
    EXPECT_EQ(FragmentProblems(mark), "") << c.name;
    EXPECT_NE(mark.find(c.columns), std::u16string::npos) << c.name << Narrow(mark);
    EXPECT_TRUE(docxtest::Before(mark, u"<w:type w:val=\"continuous\"/>", u"<w:pgSz"));
    EXPECT_TRUE(docxtest::Before(mark, u"<w:pgMar", u"<w:cols"));
  }
  // One column: page size and zero margins only; bare when not in a paragraph.
  auto single = BContainer(nsPDFData::kKindBlock, List(ColumnAt(50, 200)));
  const std::u16string bare = docx_b::WriteSectionColumns(Pointers(single), false, false, 612, 792);
  EXPECT_EQ(bare.find(u"w:cols"), std::u16string::npos);
  EXPECT_EQ(bare.find(u"w:type"), std::u16string::npos);
  EXPECT_TRUE(bare.starts_with(u"<w:sectPr>"));
  EXPECT_TRUE(bare.ends_with(u"</w:sectPr>"));
}

TEST(DocxSectionsBTest, ColumnBreakIndentIsThePreviousColumnsLastIndentWhenThereIsRoom) {
  struct Case {
    const char* name;
    float lastLineLeft;  // of column 0, measured from the page's left edge
    float secondLeft;
    float indent;
  };
  const Case cases[] = {
      {"room for it", 60, 300, 60},
      {"no room: 0", 400, 300, 0},
  };
  for (const Case& c : cases) {
    auto first =
        BContainer(nsPDFData::kKindParagraph,
                   List(BLine({{u"a", 50, 10}}, 100), BLine({{u"b", c.lastLineLeft, 10}}, 120)));
    auto block =
        BContainer(nsPDFData::kKindBlock, List(std::move(first), ColumnAt(c.secondLeft, 100)));
    EXPECT_FLOAT_EQ(docx_b::ColumnBreakIndent(Pointers(block), 1, 612), c.indent) << c.name;
  }
  // A third column measures from the second one's left.
  auto block = BContainer(nsPDFData::kKindBlock,
                          List(ColumnAt(50, 100), ColumnAt(200, 100, 100), ColumnAt(400, 100)));
  dynamic_cast<CTextLine&>(*block->children[1]).box.x = 180;
  EXPECT_FLOAT_EQ(docx_b::ColumnBreakIndent(Pointers(block), 2, 612), 20);
}

TEST(DocxSectionsBTest, ColumnBlocksLayTheirColumnsSideBySide) {
  auto block = BContainer(
      nsPDFData::kKindBlock,
      List(BContainer(nsPDFData::kKindParagraph,
                      List(BLine({{u"left", 50, 30}}, 100), BLine({{u"more", 50, 30}}, 114))),
           ColumnAt(300, 30, 100, u"right")));
  docx_b::ColumnBlockPlacement placement;
  placement.continuous = true;
  placement.current = 100;
  placement.nextTop = 400;
  placement.bookmark = true;
  placement.pageWidth = 612;
  placement.pageHeight = 792;
  auto state = MeasuredState();
  float bottom = 0;
  const std::u16string text = docx_b::WriteColumnBlock(*block, placement, 2, state, bottom);
  EXPECT_EQ(FragmentProblems(text), "");
  EXPECT_TRUE(docxtest::Before(text, u"<w:t>more</w:t>", u"<w:br w:type=\"column\"/>"));
  EXPECT_TRUE(docxtest::Before(text, u"<w:br w:type=\"column\"/>", u"<w:t>right</w:t>"));
  EXPECT_TRUE(docxtest::Before(text, u"<w:t>right</w:t>", u"<w:sectPr>"));
  EXPECT_EQ(Count(text, u"PageMark2"), 1);
  EXPECT_TRUE(docxtest::Before(text, u"PageMark2", u"<w:t>left</w:t>"));
  // Indents: column 0 from the page's left edge, column 1 from its own left.
  EXPECT_NE(text.find(u"<w:ind w:left=\"1000\" w:right=\"0\"/>"), std::u16string::npos);
  EXPECT_NE(text.find(u"<w:ind w:left=\"0\" w:right=\"0\"/></w:pPr><w:r>"),
            std::u16string::npos);
  // At least the first column's last bottom plus its break paragraph: the
  // second line ends at 114 + 12.05.
  EXPECT_GE(bottom, 114 + 12.05f + 0.95f - 1e-4f);
  EXPECT_TRUE(text.ends_with(u"</w:sectPr></w:pPr></w:p>"));

  // A block without columns writes nothing, not even a section mark.
  nsPDFData::CTextLine empty(nsPDFData::kKindBlock);
  EXPECT_EQ(docx_b::WriteColumnBlock(empty, placement, 2, state, bottom), u"");
}

}  // namespace
