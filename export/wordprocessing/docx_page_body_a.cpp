#include "export/wordprocessing/docx_page_body_a.h"

#include <algorithm>
#include <vector>

#include "export/wordprocessing/docx_paragraphs_a.h"
#include "export/wordprocessing/docx_sections_a.h"
#include "export/wordprocessing/docx_text_boxes_a.h"
#include "export/wordprocessing/vml_graphics.h"

namespace docx_a {

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

struct DrawingEntry {
  int drawingNumber = 0;
  const GraphicGroup* group = nullptr;
  const ImageBox* picture = nullptr;
};

bool IsSectionBreak(const CTextBase& object) {
  const auto* line = nsPDFData::AsTextLine(&object);
  return line && line->spacer;
}

// The boxes of the page's paragraphs: every child of every column of every
// block.
std::vector<FloatRect> TextRectangles(const nsPDFData::CTextPage& page) {
  std::vector<FloatRect> rectangles;
  for (const auto& object : page.textObjects) {
    if (!object || IsSectionBreak(*object)) continue;
    for (const CTextBase* column : ParagraphsOf(*object)) {
      for (const CTextBase* paragraph : ParagraphsOf(*column)) rectangles.push_back(paragraph->box);
    }
  }
  return rectangles;
}

// The page's drawings and pictures in drawing order, then its text boxes,
// each in a run.
std::u16string ShapeRuns(const nsPDFData::CTextPage& page, DocumentState& state) {
  std::vector<DrawingEntry> entries;
  for (const auto& group : page.graphicGroups) {
    if (group) entries.push_back({group->drawingNumber, group.get(), nullptr});
  }
  for (const auto& picture : page.imageBoxes) {
    if (picture) entries.push_back({picture->drawingNumber, nullptr, picture.get()});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const DrawingEntry& a, const DrawingEntry& b) {
    return a.drawingNumber < b.drawingNumber;
  });
  const std::vector<FloatRect> text = TextRectangles(page);
  std::u16string runs;
  for (const DrawingEntry& entry : entries) {
    std::u16string pict;
    if (entry.group) {
      pict = docx::WriteVmlGraphics(*entry.group, true);
    } else if (!docx::WriteVmlPicture(state.packageFolder, *entry.picture, state.relationships,
                                      docx::RectOverlapsAny(text, entry.picture->box), pict)) {
      state.failed = true;
    }
    if (!pict.empty()) runs += docx::ShapeInRun(pict);
  }
  for (const auto& floating : page.floatingBlocks) {
    if (!floating) continue;
    const std::u16string box = WriteVerticalTextBoxes(*floating, state);
    if (!box.empty()) runs += docx::ShapeInRun(box);
  }
  return runs;
}

}  // namespace

void WritePageBody(std::u16string& body, const nsPDFData::CTextPage& page, DocumentState& state,
                   bool lastPage, int ordinal) {
  StreamPageBody(body, page, state, lastPage, ordinal, {});
}

void StreamPageBody(std::u16string& body, const nsPDFData::CTextPage& page, DocumentState& state,
                    bool lastPage, int ordinal, const PageMarkupSink& handOn) {
  body.clear();
  const float width = page.box.width;
  const float height = page.box.height;
  // The page model keeps no separate content box: the page box starts the
  // page, and its x is the page's left margin.
  state.tableLeftOffset = SplitPageMargins(page.box.x);

  std::u16string anchor = ShapeRuns(page, state);
  // The shapes and the bookmark go into the page's first paragraph, which
  // is complete once anything follows it.
  bool anchored = false;
  const auto anchorInBody = [&] {
    anchor.insert(0, docx::PageBookmark(ordinal));
    docx::AnchorInFirstParagraph(body, anchor);
    anchored = true;
  };
  // A table written straight into the body hands the body on after each
  // row, and a long run of paragraphs after a paragraph, so that a dense
  // page is never held whole.
  bool handedOn = false;
  struct RowHookReset {
    DocumentState& state;
    ~RowHookReset() { state.partWritten = nullptr; }
  } reset{state};
  if (handOn) {
    state.partWritten = [&](std::u16string& written) {
      if (&written != &body) return;
      if (!anchored) anchorInBody();
      handOn(body);
      body.clear();
      handedOn = true;
    };
  }

  std::vector<const CTextBase*> blocks;
  for (const auto& object : page.textObjects) {
    if (object) blocks.push_back(object.get());
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const CTextBase& block = *blocks[i];
    const bool continuous = handedOn || !body.empty();
    if (IsSectionBreak(block)) {
      const auto& spacer = dynamic_cast<const CTextLine&>(block);
      body += WriteSectionBreak(spacer.lineValue > 0 ? spacer.lineValue : spacer.box.height,
                                spacer.leftIndent, continuous, width, height);
    } else {
      const bool closesInParagraph = !(lastPage && i + 1 == blocks.size());
      AppendColumnBlock(body, block, continuous, closesInParagraph, state, width, height);
    }
  }
  if (anchored) return;
  if (body.empty()) {
    // No block wrote anything: the page still gets its bookmark and section.
    body = docx::WritePageSection(ordinal, width, height, !lastPage);
    docx::AnchorInFirstParagraph(body, anchor);
  } else {
    anchorInBody();
  }
}

}  // namespace docx_a
