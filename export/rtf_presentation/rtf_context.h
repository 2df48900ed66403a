#pragma once
// What the RTF writers' page routines share while one page is written: the
// writer record (page size, column state, writer 2's vertical bookkeeping,
// the text measure, the document, the run state) and its font, colour and
// page-size lookups. Both writers use the same record; `units` tells how
// the writer turns points into twips.
#include <cstddef>
#include <functional>
#include <string>

#include "export/rtf_presentation/rtf_document.h"
#include "export/rtf_presentation/rtf_text.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

namespace rtf {

// The attributes of a run that the next run of the line compares with.
struct RtfRunAttributes {
  int fontNumber = 0;
  int halfPoints = 0;
  int colourIndex = 0;
  bool bold = false;
  bool italic = false;
  // The text holds right-to-left characters, which take their size from
  // the associated (complex-script) size.
  bool rightToLeft = false;
  // Groups; an absent group has its values left at 0 / empty.
  bool link = false;
  std::string linkArgument;  // the quoted field argument
  bool underline = false;
  int underlineType = 0;  // 1 single, 2 double, 3 dotted
  int underlineColour = 0;  // RTF colour number
  bool strike = false;
  int strikeType = 0;  // 1 single, 2 double
  bool highlight = false;
  int highlightColour = 0;  // RTF colour number
  // Half-points the run's baseline lies above its line's (below when
  // negative); a group of its own when not 0.
  int rise = 0;
};

// The run state of a page: what the previous run of the current line
// wrote, and writer 2's line bookkeeping.
struct RtfRunState {
  bool hasPrevious = false;  // false at the start of each line
  RtfRunAttributes previous;
  int runCounter = 1;  // 1 for the line's first run
  bool lineStart = true;  // writer 2: the next word is the first of its line
  float lastEnd = 0;  // writer 2: right edge of the previous word, less the x offset
  // Writer 2: a vertical gap below 4 points still to be written.
  bool pendingSet = false;
  float pendingValue = 0;

  // Forgets the previous run for a new line; the pending gap stays.
  void StartLine() {
    hasPrevious = false;
    runCounter = 1;
    lineStart = true;
  }
  void ClearPending() {
    pendingSet = false;
    pendingValue = 0;
  }
};

// Ids of shapes and text boxes, each in 0..65534.
using RtfShapeIdSource = std::function<int()>;

// A source of pseudo-random ids, seeded once per source.
RtfShapeIdSource RandomShapeIds();

// The colour positions asked for the word before, with the colours they
// answer (compared bit for bit) and the document that holds them: the words
// of a line nearly always share their text, highlight and underline colours.
struct RtfWordColours {
  const CRtfDocument* document = nullptr;
  RgbaColour text;
  RgbaColour highlight;
  RgbaColour underline;
  int textIndex = 0;
  int highlightIndex = 0;
  int underlineIndex = 0;
};

// The colour asked for last, as it was asked, with its position and the
// document that holds it: a table's cells ask for the same border colour
// side after side.
struct RtfAskedColour {
  const CRtfDocument* document = nullptr;
  bool fractions = false;
  RgbaColour colour;
  int index = 0;
};

// The font family asked for last, with its number and the document that
// holds it: the words of a page mostly come in one or two families.
struct RtfAskedFont {
  const CRtfDocument* document = nullptr;
  FontName family;  // compared as names are, by their one text
  int number = 0;
};

struct RtfWriterContext {
  RtfUnits units = RtfUnits::kRounded;
  float pageWidth = 0;
  float pageHeight = 0;
  bool multiColumn = false;  // the block written last had two or more columns
  int pageNumber = 0;  // 1-based position of the page among the converted pages
  // Writer 2: the lowest bottom of the current block's columns (0 between
  // blocks), the sub-twip rest of the last spacing written, and the text
  // object after the line being written.
  float blockBottom = 0;
  float twipCarry = 0;
  const nsPDFData::CTextBase* nextItem = nullptr;
  TextMeasureCallback measure = nullptr;
  CRtfDocument* document = nullptr;
  RtfRunState runState;
  RtfShapeIdSource shapeIds;
  RtfWordColours lastWordColours;
  RtfAskedColour lastAskedColour;
  RtfAskedFont lastAskedFont;
  // The room of the cell texts of the table written last, handed to the
  // next table (AppendRtfTable): a dense table's texts run to a hundred
  // kilobytes, which taken anew and given back every table cost more than
  // writing them. A table inside a cell finds it taken and makes its own.
  std::string spareCellTexts;
  // Called with the text a table is appended to after each of its rows,
  // where all of that text is finished (the page writer hands on the
  // page's text); may be empty.
  std::function<void(std::string&)> rowWritten;

  int Twips(float points) const { return rtf::Twips(points, units); }

  // The RTF font number of a family; a new family gets its font-table entry.
  int FontNumber(const FontName& family);

  // The 0-based position of a colour in the colour list (add 1 for the RTF
  // colour number); a new colour gets its colour-table entry. Text colours
  // come as fractions, the others on the 0..255 scale.
  int ColorIndex(bool fractions, double red, double green, double blue);

  // The positions of a word's text colour (fractions), highlight and
  // underline colour (0..255), asked in that order as ColorIndex does; the
  // same three colours as the word before take the positions found then.
  const RtfWordColours& WordColours(const RgbaColour& text, const RgbaColour& highlight,
                                    const RgbaColour& underline);

  // Records the page size; the first converted page also gives the document
  // its zero margins and paper size.
  void WriteDocumentPageSize(float width, float height, int pageNumber);

  // Measures the word's text, or a single blank in its font, with `measure`.
  bool MeasureWord(const nsPDFData::CTextWord& word, bool blankOnly, float& width,
                   float& height) const;

  int NextShapeId();
};

}  // namespace rtf
