/*
 * Walks an extracted page model and writes it as an indented text tree. DumpTextPage lists the
 * text objects, then the floating blocks, then the graphic groups and images. DumpObject recurses
 * through child objects and then words, and each level adds one space of indent. A table prints
 * its grid size and then each cell, with the cell's content two levels deeper. Drawing numbers of
 * groups and images are printed as offsets from the smallest one across both lists.
 */
#include "tools/pagedump/listing/page_model_listing.h"

#include <algorithm>
#include <climits>

#include "tools/pagedump/listing/listing_text.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

using pagedump::Listing;

const char* KindName(const CTextBase& item) {
  switch (item.kind) {
    case nsPDFData::kKindLine:
      return "line";
    case nsPDFData::kKindFlowParagraph:
      // A flow paragraph is read as a CTextLine and its spacer flag picks "spacer" or "flow". The
      // reference cast throws std::bad_cast if the item is not a CTextLine.
      return dynamic_cast<const CTextLine&>(item).spacer ? "spacer" : "flow";
    case nsPDFData::kKindTable:
      return "table";
    case nsPDFData::kKindParagraph:
      return "paragraph";
    case nsPDFData::kKindBlock:
      return "block";
    default:
      return "object";
  }
}

void DumpWord(Listing& out, const CTextWord& word, int depth) {
  const TextAttributes& a = word.attributes;
  out.Indent(depth).Text("word ").Quoted(word.text).Text(" box ").Box(word.box);
  out.Text(" size ").Size(a.size).Text(" font ").Quoted(a.fontFamily);
  // The second font name is shown only when it differs from the family name.
  if (a.secondFontName != a.fontFamily) out.Text(" second ").Quoted(a.secondFontName);
  out.Text(" bold ").Int(a.bold).Text(" italic ").Int(a.italic);
  out.Text(" colour ").Fixed(word.colour.red, 3).Text(" ").Fixed(word.colour.green, 3);
  out.Text(" ").Fixed(word.colour.blue, 3).Text(" order ").Int(word.order);
  if (a.underline) {
    out.Text(" underline ").Int(a.underlineKind).Text(" colour ");
    out.Colour255(a.underlineColour.red, a.underlineColour.green, a.underlineColour.blue,
                  a.underlineColour.alpha);
  }
  if (a.strikeThrough) out.Text(" strike ").Int(a.strikeCount);
  if (word.highlighted) {
    const RgbaColour& h = word.highlightColour;
    out.Text(" highlight ").Colour255(h.red, h.green, h.blue, h.alpha);
  }
  // A link is shown only when the word has a link kind other than kNoLink, and then its target is
  // quoted.
  if (word.linkKind != kNoLink) out.Text(" link ").Int(word.linkKind).Text(" ").Quoted(word.linkTarget());
  // What the word-processing flow set: only when it differs from the start.
  if (word.blanksAfter != 1 || word.characterSpacing != 0 || word.blankSpacing != 0 ||
      word.scalePercents[0] != 100) {
    out.Text(" blanks ").Int(word.blanksAfter);
    if (word.blanksAfter == -1) out.Text(" tab ").Fixed(word.tabPosition);
    out.Text(" spacing ").Fixed(word.characterSpacing).Text(" ").Fixed(word.blankSpacing);
    out.Text(" scale ").Int(word.scalePercents[0]);
  }
  out.EndLine();
  out.Indent(depth + 1).Text("chars");
  // All character boxes go on one line, separated by " | ", with no separator before the first.
  for (std::size_t i = 0; i < word.characterBoxes().size(); ++i) {
    const CharBox c = word.characterBoxes()[i];
    out.Text(i == 0 ? " " : " | ").Box(FloatRect{c.x, c.y, c.width, c.height});
  }
  out.EndLine();
}

void DumpObject(Listing& out, const CTextBase& item, int depth) {
  out.Indent(depth).Text(KindName(item)).Text(" box ").Box(item.box);
  const auto* line = dynamic_cast<const CTextLine*>(&item);
  // Items that are not CTextLines print only their kind and box.
  if (line == nullptr) {
    out.EndLine();
    return;
  }
  // A table is also a CTextLine, so it is tested first; its cells replace the order, children and
  // words output.
  if (const auto* table = dynamic_cast<const CLogicTable*>(line)) {
    // Counts are boundaries minus one: 4 row boundaries give 3 rows, and an empty list gives -1.
    out.Text(" rows ").Int(static_cast<long long>(table->rowBoundaries.size()) - 1);
    out.Text(" columns ").Int(static_cast<long long>(table->columnBoundaries.size()) - 1);
    out.Text(" cells ").Int(static_cast<long long>(table->cells.size())).EndLine();
    for (const auto& cell : table->cells) {
      out.Indent(depth + 1).Text("cell rows ").Int(cell->rowStart).Text("-").Int(cell->rowEnd);
      out.Text(" columns ").Int(cell->colStart).Text("-").Int(cell->colEnd).EndLine();
      // The content goes two levels deeper so it sits under its cell line; a cell without content
      // prints just the cell line.
      if (cell->content) DumpObject(out, *cell->content, depth + 2);
    }
    return;
  }
  out.Text(" order ").Int(line->firstOrder);
  if (line->kind == nsPDFData::kKindFlowParagraph) {
    // Only flow paragraphs carry the line rule, spacing and indents.
    out.Text(" rule ").Int(line->lineRule).Text(" ").Fixed(line->lineValue);
    out.Text(" before ").Fixed(line->spaceBefore).Text(" indents ").Fixed(line->leftIndent);
    out.Text(" ").Fixed(line->rightIndent).Text(" ").Fixed(line->firstLineIndent);
  }
  out.EndLine();
  // Child objects are listed before the line's own words.
  for (const auto& child : line->children) DumpObject(out, *child, depth + 1);
  for (const CTextWord* word : line->words) DumpWord(out, *word, depth + 1);
}

void DumpGroup(Listing& out, const GraphicGroup& group, int base) {
  out.Text("group draw +").Int(static_cast<long long>(group.drawingNumber) - base);
  out.Text(" replay ").Int(group.replayIndex).Text(" box ").Box(group.box);
  out.Text(" filled ").Int(group.filled).Text(" fill ");
  out.Colour255(group.fillColour.red, group.fillColour.green, group.fillColour.blue,
                group.fillAlpha);
  // The visible box is printed only for irregular groups.
  if (group.irregular) out.Text(" irregular visible ").Box(group.visibleBox);
  out.Text(" keep ").Int(group.keep).Text(" consumed ").Int(group.consumed).EndLine();
  for (const auto& element : group.elements) {
    const GraphicElement& e = *element;
    // Elements get one space of indent, whatever the group's position.
    out.Text(" element start ").Fixed(e.start.x).Text(" ").Fixed(e.start.y);
    out.Text(" end ").Fixed(e.end.x).Text(" ").Fixed(e.end.y);
    if (e.curve) {
      out.Text(" controls ").Fixed(e.firstControl.x).Text(" ").Fixed(e.firstControl.y);
      out.Text(" ").Fixed(e.secondControl.x).Text(" ").Fixed(e.secondControl.y);
    }
    out.Text(" width ").Fixed(e.strokeWidth).Text(" stroked ").Int(e.stroked);
    const RgbaColour paint = ToRgbaColour(e.paint);
    out.Text(" colour ").Colour255(paint.red, paint.green, paint.blue, paint.alpha);
    out.Text(" dash ").Int(e.dashClass).Text(" curve ").Int(e.curve);
    out.Text(" extent ").Box(e.capturedExtent).EndLine();
  }
}

}  // namespace

std::string DumpTextPage(const CTextPage& page, int pageNumber) {
  Listing out;
  out.Text("page ").Int(pageNumber).Text(" box ").Box(page.box).EndLine();
  for (const auto& item : page.textObjects) DumpObject(out, *item, 0);
  for (const auto& floating : page.floatingBlocks) {
    out.Text("floating angle ").Int(floating->angle).Text(" box ").Box(floating->box).EndLine();
    if (floating->block) DumpObject(out, *floating->block, 1);
  }
  // base starts at INT_MAX and drops to the smallest drawing number among groups and images. With
  // groups at 120 and 125 and an image at 118, base is 118 and the groups print +2 and +7. With no
  // groups or images, base is never used.
  int base = INT_MAX;
  for (const auto& group : page.graphicGroups) base = std::min(base, group->drawingNumber);
  for (const auto& image : page.imageBoxes) base = std::min(base, image->drawingNumber);
  for (const auto& group : page.graphicGroups) DumpGroup(out, *group, base);
  for (const auto& image : page.imageBoxes) {
    // The subtraction is done in long long so it cannot overflow int.
    out.Text("image draw +").Int(static_cast<long long>(image->drawingNumber) - base);
    out.Text(" replay ").Int(image->replayIndex).Text(" box ").Box(image->box);
    out.Text(" pixels ").Fixed(image->pixelWidth, 0).Text(" ").Fixed(image->pixelHeight, 0);
    out.Text(" masked ").Int(image->masked);
    // Only the size of the image data is printed, not its contents.
    out.Text(" bytes ").Int(static_cast<long long>(image->bytes.size()));
    if (image->linkKind != kNoLink)
      out.Text(" link ").Int(image->linkKind).Text(" ").Quoted(image->linkTarget);
    out.EndLine();
  }
  return out.Take();
}
