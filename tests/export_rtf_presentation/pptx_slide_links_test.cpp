/*
 * Checks pptx::MayJumpToUnwrittenSlide against a table of cases. PageWithLink builds one page with
 * several text places, a floating block and a picture, and puts a single link in one of them. The
 * function gets the page, the ordinal of the slide being written, the page number of each ordinal,
 * and which ordinals are already written. The cases cover page links, web links and pages without
 * links, with each place tested for both a true and a false result.
 */
#include "export/rtf_presentation/pptx_slide_links.h"

#include <gtest/gtest.h>

#include "pptx_pages.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using pptxtest::List;
using pptxtest::WordLine;

// Where PageWithLink puts the page's one link.
enum class Place { Block, Paragraph, TableCell, Floating, Picture };

// A page with a block of two lines (the second inside a paragraph), a
// table of one cell with one word, a floating line and a picture, and one
// link at `place`.
std::unique_ptr<nsPDFData::CTextPage> PageWithLink(Place place, int kind, std::u16string_view target) {
  // References to the cell, paragraph and floating words are taken before their lines and table
  // are moved into the page. Moving the owning pointers leaves the words in place, so the
  // references stay usable.
  auto table = pptxtest::GridTable({300, 400}, {400, 420});
  pptxtest::SetCellText(*table->cells[0], *table, u"cell");
  CTextWord& cellWord =
      *dynamic_cast<CTextLine&>(*table->cells[0]->content->children[0]).words[0];
  auto inParagraph = WordLine({u"inner"}, 72, 100);
  CTextWord& innerWord = *inParagraph->words[0];
  auto page = pptxtest::PageWithBlock(
      List(WordLine({u"plain", u"words"}, 72, 72),
           pptxtest::Container(nsPDFData::kKindParagraph, List(std::move(inParagraph))),
           pptxtest::Container(nsPDFData::kKindParagraph, List(std::move(table)))));
  auto floating = std::make_unique<FloatingBlock>();
  floating->angle = 90;
  floating->block = WordLine({u"Side"}, 500, 100);
  CTextWord& floatingWord = *floating->block->words[0];
  page->floatingBlocks.push_back(std::move(floating));
  page->imageBoxes.push_back(pptxtest::Picture({100, 100, 50, 50}));
  // The second word, "words", of the page block's first line.
  CTextWord& blockWord = *dynamic_cast<CTextLine&>(
      *dynamic_cast<CTextLine&>(*page->textObjects[0]).children[0]).words[1];
  // Sets both the kind and the target on one word, so each page carries exactly one link. For
  // Place::Picture, the image box holds the link instead.
  const auto link = [&](CTextWord& word) {
    word.linkKind = kind;
    word.SetLinkTarget(target);
  };
  switch (place) {
    case Place::Block:
      link(blockWord);
      break;
    case Place::Paragraph:
      link(innerWord);
      break;
    case Place::TableCell:
      link(cellWord);
      break;
    case Place::Floating:
      link(floatingWord);
      break;
    case Place::Picture:
      page->imageBoxes[0]->linkKind = kind;
      page->imageBoxes[0]->linkTarget = target;
      break;
  }
  return page;
}

// Slide 3 is being written. Target "40" is ordinal 4, which is not written, so the result is true.
// Target "20" is ordinal 2, which is written, so it is false. Target "99" matches no ordinal, so
// it is false. A web link is false whatever its target.
TEST(PptxSlideLinksTest, OnlyAJumpToAnotherSlideNotWrittenYetKeepsTheSlideOutOfTheArchive) {
  // Pages 10, 20, 30, 40 at ordinals 1 to 4; the slide of ordinal 3 is
  // being written; slide 2 is written, slide 1 never came.
  const std::vector<int> pageNumbers{10, 20, 30, 40};
  // Indexed by ordinal minus one, in step with pageNumbers.
  const std::vector<bool> written{false, true, false, false};
  struct Case {
    Place place;
    int kind;
    std::u16string_view target;
    bool mayJump;
  };
  const Case cases[] = {
      {Place::Block, kNoLink, u"", false},
      {Place::Block, kPageLink, u"20", false},   // written already
      {Place::Block, kPageLink, u"30", false},   // its own slide
      {Place::Block, kPageLink, u"40", true},    // comes later, or not
      {Place::Block, kPageLink, u"10", true},    // never came
      {Place::Block, kPageLink, u"99", false},   // not converted: dropped
      {Place::Block, kWebLink, u"40", false},
      {Place::Paragraph, kPageLink, u"40", true},
      {Place::Paragraph, kPageLink, u"20", false},
      {Place::TableCell, kPageLink, u"40", true},
      {Place::TableCell, kPageLink, u"20", false},
      {Place::Floating, kPageLink, u"10", true},
      {Place::Floating, kPageLink, u"30", false},
      {Place::Picture, kPageLink, u"40", true},
      {Place::Picture, kPageLink, u"20", false},
  };
  for (const Case& c : cases) {
    // A new page for each case, so links from earlier cases do not pile up.
    const auto page = PageWithLink(c.place, c.kind, c.target);
    EXPECT_EQ(pptx::MayJumpToUnwrittenSlide(*page, 3, pageNumbers, written), c.mayJump)
        << static_cast<int>(c.place) << " " << pptxtest::Narrow(c.target);
  }
}

}  // namespace
