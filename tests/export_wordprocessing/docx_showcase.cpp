/*
 * Builds the three showcase pages from the shared test model helpers. Each page starts as a blank
 * 612 by 792 point CTextPage, and then text blocks, graphic groups, image boxes and floating
 * blocks are pushed onto it. The first page holds a one-column title, a two-column block carrying
 * three kinds of link, a filled four-sided shape and a JPEG. The second holds a ruled table with
 * merged cells and a filled first row, plus a text box turned by 90 degrees. ShowcasePages returns
 * the pages in that order, which kShowcaseWords and kShowcaseBoxWords index by position.
 */
#include "docx_showcase.h"

#include "docx_model.h"
#include "support/conversion/test_jpeg.h"

namespace docxtest {

namespace {

using nsPDFData::CTextPage;

// Column positions and widths below are laid out against this 612-point page width.
std::unique_ptr<CTextPage> NewPage() {
  auto page = std::make_unique<CTextPage>();
  page->box = {0, 0, 612, 792};
  return page;
}

// A flow paragraph of one line at (x, y), indented to x from its column's
// left edge, with `before` points above it.
LinePtr TextParagraph(std::initializer_list<std::u16string_view> words, float columnLeft, float x,
                      float y, float before) {
  // The paragraph's indent is measured from its column, not the page: for the right column at 306
  // with text at 320, the indent is 14.
  return FlowParagraph(List(Line(words, x, y)), 1, 12, before, x - columnLeft);
}

// The paragraph's first child must be a CTextLine, or the reference dynamic_cast throws
// std::bad_cast; `word` must index an existing word on that line.
void Link(nsPDFData::CTextLine& paragraph, std::size_t word, int kind, std::u16string_view target) {
  auto& line = dynamic_cast<nsPDFData::CTextLine&>(*paragraph.children.front());
  line.words[word]->linkKind = kind;
  line.words[word]->SetLinkTarget(target);
}

std::unique_ptr<CTextPage> FirstPage() {
  auto page = NewPage();
  page->textObjects.push_back(
      Block(List(Column(0, 612, List(TextParagraph({u"Showcase", u"Title"}, 0, 72, 72, 60))))));

  auto visit = TextParagraph({u"Visit", u"example", u"here"}, 0, 72, 120, 6);
  // The target holds an ampersand, which XML markup must escape.
  Link(*visit, 1, kWebLink, u"www.example.com/?a=1&b=2");
  auto mail = TextParagraph({u"Mail", u"someone", u"now"}, 0, 72, 138, 6);
  Link(*mail, 1, kMailLink, u"someone@example.com");
  auto see = TextParagraph({u"See", u"page", u"three"}, 306, 320, 120, 6);
  // The page link names page 3, the page ThirdPage builds.
  Link(*see, 2, kPageLink, u"3");
  // The two columns run from 0 to 300 and from 306 to 612, and right-column paragraphs pass 306 as
  // their column left.
  page->textObjects.push_back(Block(List(
      Column(0, 300,
             List(TextParagraph({u"Left", u"column", u"words"}, 0, 72, 100, 12), std::move(visit),
                  std::move(mail))),
      Column(306, 306,
             List(TextParagraph({u"Right", u"column", u"text"}, 306, 320, 100, 12),
                  std::move(see))))));

  // The shape is four straight segments: each segment's control points equal its start, and (i +
  // 1) % 4 closes the last side back to the first corner.
  auto rectangle = std::make_unique<GraphicGroup>();
  rectangle->box = {72, 500, 200, 60};
  rectangle->fillColour = {40, 90, 200};
  rectangle->drawingNumber = 1;
  const FloatPoint corners[] = {{72, 500}, {272, 500}, {272, 560}, {72, 560}};
  for (int i = 0; i < 4; ++i) {
    auto side = std::make_unique<GraphicElement>();
    side->start = side->firstControl = side->secondControl = corners[i];
    side->end = corners[(i + 1) % 4];
    side->stroked = false;
    rectangle->elements.push_back(std::move(side));
  }
  page->graphicGroups.push_back(std::move(rectangle));

  // Drawing number 2 keeps the picture apart from the rectangle's number 1.
  auto picture = std::make_unique<ImageBox>();
  picture->box = {360, 480, 160, 120};
  picture->drawingNumber = 2;
  picture->bytes = ShowcaseJpeg();
  page->imageBoxes.push_back(std::move(picture));
  return page;
}

std::unique_ptr<CTextPage> SecondPage() {
  auto page = NewPage();
  // The erase indices below assume the cells come row by row, so cells[3] is row 2, column 1, and
  // cells[6] is row 3, column 1.
  auto table = GridTable({72, 192, 312, 432}, {150, 175, 200, 225});
  // Row 1: "Region" in column 1, "Totals" over columns 2 and 3; column 1
  // of rows 2 and 3 merged into "North"; the header filled.
  auto& cells = table->cells;
  const auto setText = [](LogicTableCell& cell, std::u16string_view text) {
    auto& line = dynamic_cast<nsPDFData::CTextLine&>(*cell.content->children.front());
    line.words.front()->text = text;
  };
  setText(*cells[0], u"Region");
  setText(*cells[1], u"Totals");
  cells[1]->colEnd = 3;
  setText(*cells[3], u"North");
  cells[3]->rowEnd = 3;
  setText(*cells[4], u"South");
  setText(*cells[5], u"East");
  setText(*cells[7], u"West");
  setText(*cells[8], u"Sum");
  // Drop the cells the merges cover: (3, 1) and (1, 3).
  cells.erase(cells.begin() + 6);
  // Index 6 is erased before index 2 because erasing 2 first would shift row 3, column 1 down to
  // index 5.
  cells.erase(cells.begin() + 2);
  // Every side of every cell is opaque black and 1 point wide, and only cells starting in row 1
  // get the yellow fill.
  for (auto& cell : cells) {
    for (RgbaBytes* side : {&cell->borders.leftColour, &cell->borders.rightColour,
                             &cell->borders.topColour, &cell->borders.bottomColour}) {
      *side = {0, 0, 0, 255};
    }
    cell->borders.leftWidth = cell->borders.rightWidth = 1;
    cell->borders.topWidth = cell->borders.bottomWidth = 1;
    if (cell->rowStart == 1) {
      SetCellFillColour(*cell, RgbaBytes{255, 220, 0, 255});
    }
  }
  page->textObjects.push_back(Block(List(Column(
      0, 612,
      List(TextParagraph({u"Table", u"follows"}, 0, 72, 100, 100),
           FlowParagraph(List(std::move(table)), 2, 75, 30))))));

  // The box is 16 wide and 130 tall, so the 90-degree text runs down a narrow strip near the right
  // edge.
  auto floating = std::make_unique<FloatingBlock>();
  floating->angle = 90;
  floating->box = {520, 300, 16, 130};
  floating->block = Column(520, 16, List(FlowParagraph(List(Line({u"Rotated", u"words"}, 520, 300)))));
  page->floatingBlocks.push_back(std::move(floating));
  return page;
}

std::unique_ptr<CTextPage> ThirdPage() {
  auto page = NewPage();
  page->textObjects.push_back(Block(
      List(Column(0, 612, List(TextParagraph({u"Third", u"page", u"ends", u"here"}, 0, 72, 300, 290))))));
  return page;
}

}  // namespace

// The picture bytes come straight from the shared two-colour JPEG helper.
std::vector<unsigned char> ShowcaseJpeg() { return testsupport::TwoColourJpeg(); }

std::vector<std::unique_ptr<CTextPage>> ShowcasePages() {
  std::vector<std::unique_ptr<CTextPage>> pages;
  pages.push_back(FirstPage());
  pages.push_back(SecondPage());
  pages.push_back(ThirdPage());
  return pages;
}

}  // namespace docxtest
