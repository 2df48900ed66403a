#include "export/wordprocessing/docx_page_body_a.h"

#include <algorithm>
#include <vector>

#include "export/wordprocessing/docx_paragraphs_a.h"
#include "export/wordprocessing/docx_sections_a.h"
#include "export/wordprocessing/docx_text_boxes_a.h"
#include "export/wordprocessing/vml_graphics.h"

namespace docx {

bool RectOverlapsAny(std::span<const FloatRect> rectangles, const FloatRect& rectangle) {
  for (const FloatRect& other : rectangles) {
    const float left = std::max(rectangle.x, other.x);
    const float right = std::min(rectangle.Right(), other.Right());
    const float top = std::max(rectangle.y, other.y);
    const float bottom = std::min(rectangle.Bottom(), other.Bottom());
    if (right - left > 0 && bottom - top > 0) return true;
  }
  return false;
}

}  // namespace docx

namespace docx_a {

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// The paragraph that holds a page's shapes when its body starts otherwise:
// one point high.
constexpr std::u16string_view kAnchorParagraphStart =
    u"\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" "
    u"w:lineRule=\"exact\"/>\n\t\t</w:pPr>";

struct DrawingEntry {
  int drawingNumber = 0;
  const GraphicGroup* group = nullptr;
  const ImageBox* picture = nullptr;
};

bool IsSectionBreak(const CTextBase& object) {
  const auto* line = dynamic_cast<const CTextLine*>(&object);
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

std::u16string InRun(std::u16string_view pict) {
  return u"\n\t\t<w:r>" + std::u16string(pict) + u"\n\t\t</w:r>";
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
      pict = WriteVmlGraphics(*entry.group);
    } else if (!docx::WriteVmlPicture(state.packageFolder, *entry.picture, state.relationships,
                                      docx::RectOverlapsAny(text, entry.picture->box), pict)) {
      state.failed = true;
    }
    if (!pict.empty()) runs += InRun(pict);
  }
  for (const auto& floating : page.floatingBlocks) {
    if (!floating) continue;
    const std::u16string box = WriteVerticalTextBoxes(*floating, state);
    if (!box.empty()) runs += InRun(box);
  }
  return runs;
}

// Puts `runs` into the body's first paragraph, after its properties, or
// into a thin paragraph of their own in front of the body when it starts
// with something else (a table).
void AnchorInFirstParagraph(std::u16string& body, std::u16string_view runs) {
  if (runs.empty()) return;
  constexpr std::u16string_view kParagraphStart = u"\n\t<w:p>";
  if (body.starts_with(kParagraphStart)) {
    const std::size_t end = body.find(u"</w:p>");
    const std::size_t properties = body.find(u"</w:pPr>");
    if (properties != std::u16string::npos && properties < end) {
      body.insert(properties + std::u16string_view(u"</w:pPr>").size(), runs);
      return;
    }
  }
  body.insert(0, std::u16string(kAnchorParagraphStart) + std::u16string(runs) + u"\n\t</w:p>");
}

}  // namespace

std::u16string WritePageBody(const nsPDFData::CTextPage& page, DocumentState& state,
                             bool lastPage, int ordinal) {
  const float width = page.box.width;
  const float height = page.box.height;
  // The page model keeps no separate content box: the page box starts the
  // page, and its x is the page's left margin.
  state.tableLeftOffset = SplitPageMargins(page.box.x);

  std::u16string anchor = ShapeRuns(page, state);
  std::u16string body;
  std::vector<const CTextBase*> blocks;
  for (const auto& object : page.textObjects) {
    if (object) blocks.push_back(object.get());
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const CTextBase& block = *blocks[i];
    const bool continuous = !body.empty();
    if (IsSectionBreak(block)) {
      const auto& spacer = dynamic_cast<const CTextLine&>(block);
      body += WriteSectionBreak(spacer.lineValue > 0 ? spacer.lineValue : spacer.box.height,
                                spacer.leftIndent, continuous, width, height);
    } else {
      const bool closesInParagraph = !(lastPage && i + 1 == blocks.size());
      body += WriteColumnBlock(block, continuous, closesInParagraph, state, width, height);
    }
  }
  if (body.empty()) {
    // No block wrote anything: the page still gets its bookmark and section.
    body = WritePageSection(ordinal, width, height, !lastPage);
  } else {
    anchor.insert(0, PageBookmark(ordinal));
  }
  AnchorInFirstParagraph(body, anchor);
  return body;
}

}  // namespace docx_a
