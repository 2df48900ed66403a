#include "export/wordprocessing/docx_page_body_b.h"

#include <algorithm>
#include <vector>

#include "export/wordprocessing/docx_block_columns_b.h"
#include "export/wordprocessing/docx_page_shapes.h"
#include "export/wordprocessing/docx_paragraphs_b.h"
#include "export/wordprocessing/docx_section_marks.h"
#include "export/wordprocessing/docx_sections_b.h"
#include "export/wordprocessing/docx_text_boxes_b.h"
#include "export/wordprocessing/vml_graphics.h"
#include "model/text_routines.h"

namespace docx_b {

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// The sort key of a page's background: a filled, unstroked, pure white
// shape goes below every drawing numbered above 1.
constexpr int kBackgroundKey = 1;

struct DrawingEntry {
  int key = 0;
  const GraphicGroup* group = nullptr;
  const ImageBox* picture = nullptr;
};

bool IsBackground(const GraphicGroup& group) {
  const auto white = [](double channel) { return static_cast<int>(channel) == 255; };
  return group.filled && !group.elements.empty() && !group.elements.front()->stroked &&
         white(group.fillColour.red) && white(group.fillColour.green) &&
         white(group.fillColour.blue);
}

std::vector<CTextBase*> BlocksOf(nsPDFData::CTextPage& page) {
  std::vector<CTextBase*> blocks;
  for (const auto& object : page.textObjects) {
    if (object) blocks.push_back(object.get());
  }
  return blocks;
}

// The boxes of the page's text lines: every line of every column of every
// block.
std::vector<FloatRect> TextRectangles(const std::vector<CTextBase*>& blocks) {
  std::vector<FloatRect> rectangles;
  for (CTextBase* block : blocks) {
    for (CTextLine* column : ColumnsOf(*block)) {
      for (const CTextLine* line : LinesOf(*column)) rectangles.push_back(line->box);
    }
  }
  return rectangles;
}

// The page's drawings and pictures in the order of their keys, each in a
// run.
std::u16string DrawingRuns(const nsPDFData::CTextPage& page, const std::vector<FloatRect>& text,
                           DocumentState& state) {
  const bool textBoxes = state.layoutMode == kTextBoxLayout;
  std::vector<DrawingEntry> entries;
  for (const auto& group : page.graphicGroups) {
    if (!group) continue;
    entries.push_back(
        {IsBackground(*group) ? kBackgroundKey : group->drawingNumber, group.get(), nullptr});
  }
  for (const auto& picture : page.imageBoxes) {
    if (picture) entries.push_back({picture->drawingNumber, nullptr, picture.get()});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DrawingEntry& a, const DrawingEntry& b) { return a.key < b.key; });
  std::u16string runs;
  for (const DrawingEntry& entry : entries) {
    std::u16string pict;
    if (entry.group) {
      const bool behind = (textBoxes && entry.key == kBackgroundKey) ||
                          docx::RectOverlapsAny(text, entry.group->box);
      pict = docx::WriteVmlGraphics(*entry.group, behind);
    } else {
      const bool behind = textBoxes || docx::RectOverlapsAny(text, entry.picture->box);
      ++state.imageCounter;
      if (!docx::WriteVmlPicture(state.packageFolder, *entry.picture, state.relationships, behind,
                                 pict)) {
        state.failed = true;
      }
    }
    if (!pict.empty()) runs += docx::ShapeInRun(pict);
  }
  return runs;
}

std::u16string FloatingRuns(nsPDFData::CTextPage& page, int ordinal, DocumentState& state) {
  std::u16string runs;
  for (const auto& entry : page.floatingBlocks) {
    if (!entry) continue;
    const std::u16string box = WriteVerticalTextBoxes(ordinal, *entry, state);
    if (!box.empty()) runs += docx::ShapeInRun(box);
  }
  return runs;
}

// The blocks as flowing text, each in a section of its own.
std::u16string FlowingBlocks(const std::vector<CTextBase*>& blocks, const FloatRect& pageBox,
                             bool firstPage, bool lastPage, int ordinal, DocumentState& state) {
  std::u16string text;
  float bottom = 0;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    CTextBase& block = *blocks[k];
    // The page's first section is the first one written: it starts a new
    // page, but on the document's first page.
    ColumnBlockPlacement placement;
    placement.continuous = text.empty() ? firstPage : true;
    placement.inParagraph = !(lastPage && k + 1 == blocks.size());
    placement.bookmark = k == 0;
    placement.pageWidth = pageBox.width;
    placement.pageHeight = pageBox.height;
    const float current = k == 0 ? 0 : bottom;
    SectionBreak sectionBreak;
    text += WriteSectionBreak(ordinal, block, current, placement.continuous, placement.bookmark,
                              pageBox.width, pageBox.height, sectionBreak);
    if (sectionBreak.written) {
      placement.continuous = true;
      placement.bookmark = false;
    }
    placement.current = block.box.y - sectionBreak.correction;
    placement.nextTop = k + 1 < blocks.size() ? blocks[k + 1]->box.y : pageBox.height;
    text += WriteColumnBlock(block, placement, ordinal, state, bottom);
  }
  return text;
}

std::u16string TextBoxBlocks(const std::vector<CTextBase*>& blocks, int ordinal,
                             DocumentState& state) {
  std::u16string runs;
  for (CTextBase* block : blocks) {
    for (CTextLine* column : ColumnsOf(*block)) {
      runs += docx::ShapeInRun(WriteTextBox(ordinal, column->box, *column, state));
    }
  }
  return runs;
}

}  // namespace

std::u16string WritePageBody(nsPDFData::CTextPage& page, DocumentState& state, bool firstPage,
                             bool lastPage, int ordinal) {
  const std::vector<CTextBase*> blocks = BlocksOf(page);
  std::u16string shapes = DrawingRuns(page, TextRectangles(blocks), state);
  shapes += FloatingRuns(page, ordinal, state);

  std::u16string body;
  if (state.layoutMode == kTextBoxLayout) {
    shapes += TextBoxBlocks(blocks, ordinal, state);
  } else {
    body = FlowingBlocks(blocks, page.box, firstPage, lastPage, ordinal, state);
  }
  if (body.empty()) {
    // Nothing flowing was written: the page still gets its bookmark and its
    // section.
    body = docx::WritePageSection(ordinal, page.box.width, page.box.height, !lastPage);
  } else if (body.find(u"w:name=\"PageMark" + IntToText(ordinal) + u"\"") == std::u16string::npos) {
    // The bookmark's place (the first line of the first block) wrote none:
    // a first block without columns, or a table opening a block of several.
    shapes.insert(0, docx::PageBookmark(ordinal));
  }
  docx::AnchorInFirstParagraph(body, shapes);
  return body;
}

}  // namespace docx_b
