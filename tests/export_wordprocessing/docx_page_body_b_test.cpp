/*
 * Tests how docx_b::WritePageBody turns one laid-out page into a WordprocessingML body fragment.
 * The local helpers build the page: Path and Picture make drawings, and OneLineBlock and
 * TwoColumnBlock make text blocks. The fixture prepares a package folder and a measured
 * DocumentState that the writer fills with relationships, image files and counters. Each test
 * writes a single page and checks the markup's order and its well-formedness through
 * FragmentProblems. The tests cover bookmarks, section properties, drawing z-order and layout
 * modes.
 */
#include "export/wordprocessing/docx_page_body_b.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_b_model.h"
#include "docx_checks.h"
#include "docx_model.h"
#include "docx_showcase.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace {

using docxtest::BContainer;
using docxtest::Before;
using docxtest::BLine;
using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::List;
using docxtest::Narrow;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

// A group of straight segments through the points, filled or not.
std::unique_ptr<GraphicGroup> Path(std::initializer_list<FloatPoint> points, bool closed,
                                   RgbColour fill, int drawingNumber, bool stroked = true,
                                   int dash = 0) {
  auto group = std::make_unique<GraphicGroup>();
  std::vector<FloatPoint> corners(points);
  // Closing the path repeats the first point, so a closed triangle of three points yields three
  // segments instead of two.
  if (closed) corners.push_back(corners.front());
  float left = corners.front().x, top = corners.front().y, right = left, bottom = top;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    auto element = std::make_unique<GraphicElement>();
    // Putting both control points on the start makes each curved element degenerate to a straight
    // segment.
    element->start = element->firstControl = element->secondControl = corners[i];
    element->end = corners[i + 1];
    element->stroked = stroked;
    element->strokeWidth = 1;
    element->dashClass = dash;
    group->elements.push_back(std::move(element));
  }
  for (const FloatPoint& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  group->box = {left, top, right - left, bottom - top};
  // A fill counts only when some colour component is nonzero, so passing {} (black) gives an
  // unfilled group.
  group->filled = fill.red + fill.green + fill.blue > 0;
  group->fillColour = fill;
  group->drawingNumber = drawingNumber;
  return group;
}

std::unique_ptr<ImageBox> Picture(FloatRect box, int drawingNumber) {
  auto picture = std::make_unique<ImageBox>();
  picture->box = box;
  picture->drawingNumber = drawingNumber;
  // Every picture carries the same JPEG bytes, so the writer has a real image file to store.
  picture->bytes = docxtest::ShowcaseJpeg();
  return picture;
}

// A block of one column holding one line of one word at (x, y).
std::unique_ptr<CTextLine> OneLineBlock(std::u16string_view word, float x, float y) {
  // The 60 is the word's width; the block has a single paragraph container with a single line.
  return BContainer(nsPDFData::kKindBlock,
                    List(BContainer(nsPDFData::kKindParagraph, List(BLine({{word, x, 60}}, y)))));
}

// A block of two columns of one line each, at `y`.
std::unique_ptr<CTextLine> TwoColumnBlock(float y) {
  // The two paragraph containers act as the block's two columns, at x 72 and x 320.
  return BContainer(
      nsPDFData::kKindBlock,
      List(BContainer(nsPDFData::kKindParagraph, List(BLine({{u"left", 72, 60}}, y))),
           BContainer(nsPDFData::kKindParagraph, List(BLine({{u"right", 320, 60}}, y)))));
}

class DocxPageBodyBTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The writer saves pictures under word/media/image, so the folders must exist before any page
    // is written.
    ASSERT_TRUE(platform::CreateFolder(dir() / "word"));
    ASSERT_TRUE(platform::CreateFolder(dir() / "word/media"));
    ASSERT_TRUE(platform::CreateFolder(dir() / "word/media/image"));
  }

  docx_b::DocumentState State(int layoutMode) {
    docx_b::DocumentState state = docxtest::MeasuredState(layoutMode);
    state.packageFolder = dir();
    // With these page numbers the bookmark names PageMark1 to PageMark3 can appear in the tests.
    state.pageNumbers = {1, 2, 3};
    return state;
  }

  static std::unique_ptr<CTextPage> NewPage() {
    auto page = std::make_unique<CTextPage>();
    // A US Letter page measured in points.
    page->box = {0, 0, 612, 792};
    return page;
  }
};

TEST_F(DocxPageBodyBTest, APageWithoutBlocksEndsWithItsBookmarkAndSection) {
  // Runs once for an inner page and once for the document's last page, since only the last one
  // closes with section properties.
  for (const bool last : {false, true}) {
    auto page = NewPage();
    // An open black line: a page with a drawing but no text blocks.
    page->graphicGroups.push_back(Path({{100, 100}, {200, 100}}, false, {}, 1));
    auto state = State(docx_b::kFlowingLayout);
    const std::u16string body = docx_b::WritePageBody(*page, state, false, last, 2);
    EXPECT_EQ(FragmentProblems(body), "") << last;
    // The drawing stands in a run of the bookmark paragraph.
    EXPECT_TRUE(
        Before(body, u"<w:r><w:pict>", u"<w:bookmarkStart w:id=\"1\" w:name=\"PageMark2\"/>"))
        << Narrow(body);
    EXPECT_EQ(body.ends_with(u"</w:sectPr>"), last);
    // A section with no w:type starts on a new page, which is what a fresh page needs.
    EXPECT_EQ(body.find(u"w:type"), std::u16string::npos) << "the page starts a new page";
  }
}

TEST_F(DocxPageBodyBTest, DrawingsInTheirOrderBehindTheTextTheyOverlap) {
  struct Case {
    const char* name;
    int layoutMode;
    std::u16string_view order[3];  // the shapes' z-indexes, in the order written
  };
  const Case cases[] = {
      // The white background (drawn 5th) first; the picture over the text
      // behind it; the line beside the text in front.
      {"flowing",
       docx_b::kFlowingLayout,
       {u"z-index:0\" coordorigin=\"7200", u"z-index:-10\" type=\"#_x0000_t75\"",
        u"z-index:0\" coordorigin=\"10000"}},
      // Text boxes: the background and every picture behind.
      {"text boxes",
       docx_b::kTextBoxLayout,
       {u"z-index:-10\" coordorigin=\"7200", u"z-index:-10\" type=\"#_x0000_t75\"",
        u"z-index:0\" coordorigin=\"10000"}},
  };
  for (const Case& c : cases) {
    auto page = NewPage();
    // The text at (100, 100) lies under the picture at (90, 90, 50, 50), but not under the line at
    // (500, 600) or the white rectangle.
    page->textObjects.push_back(OneLineBlock(u"text", 100, 100));
    page->graphicGroups.push_back(Path({{500, 600}, {550, 600}}, false, {}, 3));
    page->graphicGroups.push_back(
        Path({{360, 500}, {400, 500}, {400, 540}, {360, 540}}, true, {255, 255, 255}, 5, false));
    page->imageBoxes.push_back(Picture({90, 90, 50, 50}, 2));
    auto state = State(c.layoutMode);
    const std::u16string body = docx_b::WritePageBody(*page, state, true, true, 1);
    EXPECT_EQ(FragmentProblems(body), "") << c.name;
    EXPECT_TRUE(Before(body, c.order[0], c.order[1])) << c.name << Narrow(body);
    EXPECT_TRUE(Before(body, c.order[1], c.order[2])) << c.name;
    // Only the picture adds an image, so only one relationship is created. The expected stored
    // file is named 7.jpeg.
    EXPECT_EQ(state.imageCounter, 1) << c.name;
    ASSERT_EQ(state.relationships.size(), 1u) << c.name;
    EXPECT_TRUE(platform::PathExists(dir() / "word/media/image/7.jpeg")) << c.name;
  }
}

TEST_F(DocxPageBodyBTest, DrawingFillStrokeAndDash) {
  struct Case {
    const char* name;
    std::unique_ptr<GraphicGroup> group;
    std::u16string_view pieces[2];
  };
  Case cases[] = {
      {"a closed filled triangle",
       Path({{10, 10}, {60, 10}, {35, 50}}, true, {255, 0, 0}, 2),
       {u"x e\" fillcolor=\"#ff0000\" stroked=\"t\"", u""}},
      {"an open path is not filled",
       Path({{10, 10}, {60, 10}, {35, 50}}, false, {255, 0, 0}, 2),
       {u"e\" filled=\"f\" stroked=\"t\"", u""}},
      {"unstroked, still dashed",
       Path({{10, 10}, {60, 10}}, false, {}, 2, false, 2),
       {u"filled=\"f\" stroked=\"f\">", u"<v:stroke dashstyle=\"dash\" />"}},
  };
  for (Case& c : cases) {
    auto page = NewPage();
    page->graphicGroups.push_back(std::move(c.group));
    auto state = State(docx_b::kFlowingLayout);
    const std::u16string body = docx_b::WritePageBody(*page, state, true, true, 1);
    EXPECT_EQ(FragmentProblems(body), "") << c.name;
    for (std::u16string_view piece : c.pieces) {
      EXPECT_NE(body.find(piece), std::u16string::npos) << c.name << ": " << Narrow(piece);
    }
    // Stroking is expressed only through the stroked attribute and never through a stroke colour
    // attribute. An empty second piece is found at position 0, so it checks nothing.
    EXPECT_EQ(body.find(u"stroke=\""), std::u16string::npos) << c.name;
  }
}

TEST_F(DocxPageBodyBTest, EveryPageCarriesItsBookmarkOnce) {
  struct Case {
    const char* name;
    std::unique_ptr<CTextLine> first;
    std::u16string_view holder;  // what holds the bookmark
  };
  std::vector<Case> cases;
  cases.push_back(
      {"a block of two columns well below the top: the spacer", TwoColumnBlock(100),
       u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"2000\" w:lineRule=\"exact\"/>"
       u"<w:ind w:left=\"1440\" w:right=\"0\"/></w:pPr><w:bookmarkStart"});
  cases.push_back({"a block of one column: its first line", OneLineBlock(u"one", 72, 100),
                   u"<w:bookmarkEnd w:id=\"2\"/><w:r>"});
  // Starts as an empty block only so the variable exists; the scoped code below replaces it.
  auto tableFirst = BContainer(nsPDFData::kKindBlock, {});
  {
    std::vector<std::unique_ptr<CTextLine>> tableColumn;
    // The first column opens with a table, followed by a line beneath it.
    tableColumn.push_back(docxtest::BTable({72, 150, 250}, {0, 20, 40}));
    tableColumn.push_back(BLine({{u"below", 72, 40}}, 50));
    tableFirst = BContainer(
        nsPDFData::kKindBlock,
        List(BContainer(nsPDFData::kKindParagraph, std::move(tableColumn)),
             BContainer(nsPDFData::kKindParagraph, List(BLine({{u"side", 320, 40}}, 0)))));
  }
  cases.push_back({"a table opening a block of two columns: a thin paragraph",
                   std::move(tableFirst),
                   u"w:line=\"20\" w:lineRule=\"exact\"/></w:pPr><w:bookmarkStart"});
  // An empty block cannot hold the bookmark, so it moves to the "later" block that follows.
  cases.push_back({"a block without columns first: the next block's first paragraph",
                   BContainer(nsPDFData::kKindBlock, {}),
                   u"</w:pPr><w:bookmarkStart w:id=\"2\""});
  for (Case& c : cases) {
    auto page = NewPage();
    page->textObjects.push_back(std::move(c.first));
    page->textObjects.push_back(OneLineBlock(u"later", 72, 300));
    auto state = State(docx_b::kFlowingLayout);
    // Third argument false and last false: a middle page, so its first section must start a new
    // page.
    const std::u16string body = docx_b::WritePageBody(*page, state, false, false, 3);
    EXPECT_EQ(FragmentProblems(body), "") << c.name;
    // Whatever holds it, the page's bookmark must appear exactly once.
    EXPECT_EQ(Count(body, u"w:name=\"PageMark3\""), 1) << c.name << Narrow(body);
    EXPECT_NE(body.find(c.holder), std::u16string::npos) << c.name << Narrow(body);
    // The page's first section starts a new page, the later go on.
    const auto sections = docxtest::Pieces(body, u"<w:sectPr>", u"</w:sectPr>");
    ASSERT_FALSE(sections.empty()) << c.name;
    EXPECT_EQ(sections.front().find(u"continuous"), std::u16string::npos) << c.name;
    for (std::size_t i = 1; i < sections.size(); ++i) {
      EXPECT_NE(sections[i].find(u"continuous"), std::u16string::npos) << c.name;
    }
  }
}

TEST_F(DocxPageBodyBTest, TheDocumentsFirstAndLastSections) {
  auto page = NewPage();
  page->textObjects.push_back(OneLineBlock(u"one", 72, 100));
  page->textObjects.push_back(TwoColumnBlock(200));
  auto state = State(docx_b::kFlowingLayout);
  // With the third argument true, every section is continuous, including the first one, which
  // would otherwise start a new page.
  const std::u16string body = docx_b::WritePageBody(*page, state, true, true, 1);
  const auto sections = docxtest::Pieces(body, u"<w:sectPr>", u"</w:sectPr>");
  ASSERT_GE(sections.size(), 2u);
  for (const auto& section : sections) EXPECT_NE(section.find(u"continuous"), std::u16string::npos);
  // Since this is also the last page, the body ends on the final section's column settings.
  EXPECT_TRUE(body.ends_with(u"</w:cols></w:sectPr>"))
      << Narrow(body.substr(body.size() - 200));
}

TEST_F(DocxPageBodyBTest, LayoutModes) {
  struct Case {
    int layoutMode;
    std::u16string_view colour;
    int textBoxes;
  };
  // Red text keeps its colour except in the black-text layout. The text-box layout puts each of
  // the three text columns in its own text box.
  const Case cases[] = {{docx_b::kFlowingLayout, u"<w:color w:val=\"ff0000\" />", 0},
                        {docx_b::kBlackTextLayout, u"<w:color w:val=\"000000\" />", 0},
                        {docx_b::kTextBoxLayout, u"<w:color w:val=\"ff0000\" />", 3}};
  for (const Case& c : cases) {
    auto page = NewPage();
    page->textObjects.push_back(OneLineBlock(u"one", 72, 100));
    page->textObjects.push_back(TwoColumnBlock(200));
    // Walks block, then paragraph container, then line, then word, and turns every word red.
    for (const auto& object : page->textObjects) {
      for (const auto& column : dynamic_cast<CTextLine&>(*object).children) {
        for (const auto& line : dynamic_cast<CTextLine&>(*column).children) {
          for (auto* word : dynamic_cast<CTextLine&>(*line).words) word->colour = {1, 0, 0, 1};
        }
      }
    }
    auto state = State(c.layoutMode);
    const std::u16string body = docx_b::WritePageBody(*page, state, false, false, 2);
    EXPECT_EQ(FragmentProblems(body), "") << c.layoutMode;
    // Three words (one, left, right) produce three colour elements, so every run is coloured
    // exactly once.
    EXPECT_EQ(Count(body, c.colour), 3) << c.layoutMode;
    EXPECT_EQ(Count(body, u"<w:txbxContent>"), c.textBoxes) << c.layoutMode;
    EXPECT_EQ(Count(body, u"w:name=\"PageMark2\""), 1) << c.layoutMode;
    // No layout mode may duplicate or drop a word.
    for (const char16_t* word : {u"one", u"left", u"right"}) {
      EXPECT_EQ(Count(body, u"<w:t>" + std::u16string(word) + u"</w:t>"), 1) << c.layoutMode;
    }
  }
}

}  // namespace
