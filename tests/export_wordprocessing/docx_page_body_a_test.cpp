#include "export/wordprocessing/docx_page_body_a.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_checks.h"
#include "docx_model.h"
#include "docx_showcase.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace {

using docxtest::Before;
using docxtest::Block;
using docxtest::Column;
using docxtest::Count;
using docxtest::FlowParagraph;
using docxtest::FragmentProblems;
using docxtest::GridTable;
using docxtest::Line;
using docxtest::List;
using docxtest::Narrow;
using docxtest::Spacer;

TEST(RectOverlapsAnyTest, SharedEdgesDoNotOverlap) {
  const std::vector<FloatRect> text = {{100, 100, 200, 50}, {100, 300, 200, 50}};
  struct Case {
    FloatRect box;
    bool overlaps;
  };
  const Case cases[] = {
      {{300, 100, 50, 50}, false},    // touches the right edge
      {{100, 150, 200, 150}, false},  // between the two, touching both
      {{299, 149, 10, 10}, true},     // one point into the corner
      {{150, 120, 10, 10}, true},     // inside
      {{0, 0, 50, 50}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(docx::RectOverlapsAny(text, c.box), c.overlaps) << c.box.x << "," << c.box.y;
  }
  EXPECT_FALSE(docx::RectOverlapsAny({}, {0, 0, 10, 10}));
}

class PageBodyTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    state_.packageFolder = dir();
    state_.pageNumbers = {1, 2};
    ASSERT_TRUE(platform::CreateFolder(dir() / "word"));
    ASSERT_TRUE(platform::CreateFolder(dir() / "word/media"));
    ASSERT_TRUE(platform::CreateFolder(dir() / "word/media/image"));
  }

  // A page with one paragraph at (100, 100, 200, 50).
  std::unique_ptr<nsPDFData::CTextPage> TextPage() {
    auto page = std::make_unique<nsPDFData::CTextPage>();
    page->box = {0, 0, 612, 792};
    auto paragraph = FlowParagraph(List(Line({u"words"}, 100, 100)));
    paragraph->box = {100, 100, 200, 50};
    page->textObjects.push_back(Block(List(Column(0, 612, List(std::move(paragraph))))));
    return page;
  }

  void AddPicture(nsPDFData::CTextPage& page, FloatRect box, int drawingNumber) {
    auto picture = std::make_unique<ImageBox>();
    picture->box = box;
    picture->drawingNumber = drawingNumber;
    picture->bytes = docxtest::ShowcaseJpeg();
    page.imageBoxes.push_back(std::move(picture));
  }

  void AddGroup(nsPDFData::CTextPage& page, FloatRect box, int drawingNumber) {
    auto group = std::make_unique<GraphicGroup>();
    group->box = box;
    group->drawingNumber = drawingNumber;
    auto element = std::make_unique<GraphicElement>();
    element->start = element->firstControl = element->secondControl = {box.x, box.y};
    element->end = {box.Right(), box.y};
    group->elements.push_back(std::move(element));
    page.graphicGroups.push_back(std::move(group));
  }

  // Writes the page whole and streamed, as the last page and not, and
  // checks that what is handed on and then left make the whole page's
  // markup; returns the pieces handed on (the same either way).
  int PiecesHandedOn(const nsPDFData::CTextPage& page) {
    int pieces = 0;
    for (const bool lastPage : {false, true}) {
      SCOPED_TRACE(lastPage);
      docx_a::DocumentState whole = state_;
      const std::u16string expected =
          docxtest::Appended(docx_a::WritePageBody, page, whole, lastPage, 2);
      docx_a::DocumentState streamed = state_;
      std::u16string handedOn;
      pieces = 0;
      std::u16string rest = u"left from the page before";
      docx_a::StreamPageBody(rest, page, streamed, lastPage, 2, [&](std::u16string_view markup) {
        handedOn += markup;
        ++pieces;
      });
      EXPECT_EQ(handedOn + rest, expected);
      EXPECT_EQ(FragmentProblems(expected), "");
      EXPECT_FALSE(streamed.partWritten) << "the page's hook does not outlive it";
    }
    return pieces;
  }

  docx_a::DocumentState state_;
};

TEST_F(PageBodyTest, PicturesOverlappingTheTextGoBehindIt) {
  auto page = TextPage();
  AddPicture(*page, {300, 100, 50, 50}, 1);   // touches the paragraph's edge
  AddPicture(*page, {290, 140, 50, 50}, 2);   // overlaps it
  const std::u16string body = docxtest::Appended(docx_a::WritePageBody, *page, state_, true, 1);
  EXPECT_EQ(FragmentProblems(body), "");
  const auto pictures = docxtest::Pieces(body, u"<w:pict>", u"</w:pict>");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_NE(pictures[0].find(u"z-index:0\""), std::u16string::npos);
  EXPECT_NE(pictures[1].find(u"z-index:-10\""), std::u16string::npos);
  EXPECT_TRUE(platform::PathExists(dir() / "word/media/image/7.jpeg"));
  EXPECT_TRUE(platform::PathExists(dir() / "word/media/image/8.jpeg"));
  EXPECT_FALSE(state_.failed);
}

TEST_F(PageBodyTest, DrawingsInterleaveByDrawingNumberInTheFirstParagraph) {
  auto page = TextPage();
  AddGroup(*page, {10, 400, 100, 1}, 5);
  AddPicture(*page, {10, 500, 50, 50}, 3);
  AddGroup(*page, {10, 600, 100, 1}, 1);
  auto floating = std::make_unique<FloatingBlock>();
  floating->angle = 90;
  floating->box = {500, 100, 20, 100};
  floating->block = Column(500, 20, List(FlowParagraph(List(Line({u"up"}, 500, 100)))));
  page->floatingBlocks.push_back(std::move(floating));

  const std::u16string body = docxtest::Appended(docx_a::WritePageBody, *page, state_, true, 2);
  EXPECT_EQ(FragmentProblems(body), "");
  EXPECT_TRUE(Before(body, u"margin-top:600.000pt", u"margin-top:500.000pt"));
  EXPECT_TRUE(Before(body, u"margin-top:500.000pt", u"margin-top:400.000pt"));
  EXPECT_TRUE(Before(body, u"margin-top:400.000pt", u"<w:txbxContent>"));
  // All of them, and the page's bookmark, in runs of the first paragraph,
  // before its text.
  EXPECT_TRUE(body.starts_with(u"<w:p><w:pPr>"));
  EXPECT_EQ(Count(body, u"<w:r><w:pict>"), 4);
  const std::size_t lastShape = body.rfind(u"</w:pict>");
  const std::size_t text = body.find(u"<w:t>words");
  ASSERT_LT(lastShape, text);
  EXPECT_EQ(body.substr(lastShape, text - lastShape).find(u"<w:p>"), std::u16string::npos);
  EXPECT_TRUE(Before(body, u"<w:bookmarkStart w:id=\"1\" w:name=\"PageMark2\"/>", u"<w:pict>"));
  EXPECT_TRUE(Before(body, u"</w:pict></w:r>", u"<w:t>words"));
}

TEST_F(PageBodyTest, APageOpeningWithATableGetsAParagraphForItsShapes) {
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->box = {0, 0, 612, 792};
  page->textObjects.push_back(
      Block(List(Column(0, 612, List(FlowParagraph(List(GridTable({72, 172}, {72, 92}))))))));
  AddGroup(*page, {10, 400, 100, 1}, 1);
  const std::u16string body = docxtest::Appended(docx_a::WritePageBody, *page, state_, false, 1);
  EXPECT_EQ(FragmentProblems(body), "");
  EXPECT_TRUE(body.starts_with(u"<w:p><w:pPr><w:spacing w:before=\"0\" "
                               u"w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>"))
      << Narrow(body.substr(0, 200));
  EXPECT_TRUE(Before(body, u"PageMark1", u"<w:tbl>"));
  EXPECT_TRUE(Before(body, u"</w:pict>", u"<w:tbl>"));
}

TEST_F(PageBodyTest, SectionsOfThePage) {
  // A section-break spacer, then two blocks: the first section starts the
  // page, the others are continuous; on the last page the last block's
  // section stands alone.
  auto page = TextPage();
  page->textObjects.insert(page->textObjects.begin(), Spacer(30, 36));
  page->textObjects.push_back(Block(List(Column(0, 612, List(FlowParagraph(List(Line({u"more"}))))))));
  const std::u16string last = docxtest::Appended(docx_a::WritePageBody, *page, state_, true, 1);
  EXPECT_EQ(FragmentProblems(last), "");
  EXPECT_EQ(Count(last, u"<w:sectPr>"), 3);
  EXPECT_EQ(Count(last, u"<w:type w:val=\"continuous\"/>"), 2);
  EXPECT_TRUE(last.ends_with(u"</w:sectPr>"));
  EXPECT_EQ(Count(last, u"</w:sectPr></w:pPr>"), 2);
  // The same page not last: every section closes in a paragraph.
  docx_a::DocumentState other = state_;
  const std::u16string inner = docxtest::Appended(docx_a::WritePageBody, *page, other, false, 1);
  EXPECT_TRUE(inner.ends_with(u"</w:sectPr></w:pPr></w:p>"));

  // A page without blocks: its bookmark paragraph and section.
  nsPDFData::CTextPage empty;
  empty.box = {0, 0, 300, 400};
  const std::u16string blank = docxtest::Appended(docx_a::WritePageBody, empty, other, true, 2);
  EXPECT_EQ(FragmentProblems(blank), "");
  EXPECT_EQ(Count(blank, u"PageMark2"), 1);
  EXPECT_NE(blank.find(u"<w:pgSz w:w=\"6000\" w:h=\"8000\"/>"), std::u16string::npos);
  EXPECT_TRUE(blank.ends_with(u"</w:sectPr>"));

  // The writer hands one string for every page: a page written into it
  // replaces the page before.
  std::u16string reused = last;
  docx_a::DocumentState again = state_;
  docx_a::WritePageBody(reused, empty, again, true, 2);
  EXPECT_EQ(reused, blank);
}

TEST_F(PageBodyTest, APageHandedOnRowByRowIsTheSameMarkup) {
  // A table opening the page (its shapes get a paragraph of their own), a
  // paragraph before a table (the shapes go into it) and a table in a text
  // box (never handed on: it is not in the body), each after a section
  // break and before a closing block.
  const auto table = [] { return FlowParagraph(List(GridTable({72, 172, 272}, {72, 92, 112, 132}))); };
  std::vector<std::unique_ptr<nsPDFData::CTextPage>> pages;
  for (int kind = 0; kind < 3; ++kind) {
    auto page = std::make_unique<nsPDFData::CTextPage>();
    page->box = {0, 0, 612, 792};
    if (kind == 1) page->textObjects.push_back(Spacer(30, 36));
    auto column = kind == 1 ? List(FlowParagraph(List(Line({u"before"}))), table()) : List(table());
    if (kind == 2) {
      auto floating = std::make_unique<FloatingBlock>();
      floating->angle = 90;
      floating->box = {500, 100, 100, 100};
      floating->block = Column(500, 100, std::move(column));
      page->floatingBlocks.push_back(std::move(floating));
      column = List(FlowParagraph(List(Line({u"text"}))));
    }
    page->textObjects.push_back(Block(List(Column(0, 612, std::move(column)))));
    page->textObjects.push_back(Block(List(Column(0, 612, List(FlowParagraph(List(Line({u"end"}))))))));
    AddGroup(*page, {10, 400, 100, 1}, 1);
    pages.push_back(std::move(page));
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PiecesHandedOn(*pages[i]), i == 2 ? 0 : 3) << "one piece per row of a table in the body";
  }
}

TEST_F(PageBodyTest, ALongPageOfTextIsHandedOnInPiecesOfWholeParagraphs) {
  // Some hundred kilobytes of paragraphs in two blocks of two columns,
  // after a section break and with a shape in the first paragraph.
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->box = {0, 0, 612, 792};
  page->textObjects.push_back(Spacer(30, 36));
  for (int block = 0; block < 2; ++block) {
    std::vector<docxtest::LinePtr> columns;
    for (int column = 0; column < 2; ++column) {
      std::vector<docxtest::LinePtr> paragraphs;
      for (int paragraph = 0; paragraph < 150; ++paragraph) {
        paragraphs.push_back(FlowParagraph(List(Line({u"several", u"words", u"of", u"text"}))));
      }
      columns.push_back(Column(column * 306.0f, 300, std::move(paragraphs)));
    }
    page->textObjects.push_back(Block(std::move(columns)));
  }
  AddGroup(*page, {10, 400, 100, 1}, 1);
  EXPECT_GE(PiecesHandedOn(*page), 4);
}

TEST_F(PageBodyTest, APictureThatCannotBeWrittenFailsThePage) {
  auto page = TextPage();
  AddPicture(*page, {10, 10, 20, 20}, 1);
  state_.packageFolder = dir() / "gone";
  const std::u16string body = docxtest::Appended(docx_a::WritePageBody, *page, state_, true, 1);
  EXPECT_TRUE(state_.failed);
  EXPECT_EQ(body.find(u"<w:pict>"), std::u16string::npos);
  EXPECT_TRUE(state_.relationships.empty());
}

}  // namespace
