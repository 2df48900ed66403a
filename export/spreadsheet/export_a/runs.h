#pragma once
// The rich text of export A's cells: every text cell is a shared-string
// item of its own made of runs, one run per word, each carrying its word's
// font, size and colour and, with keep formatting, its bold, italic,
// underline and strike-through. The blanks between two words are rebuilt
// from their gap on the page, and a line break ends every line of a cell but
// its last.
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/workbook/row_spool.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// What every run of one writer shares: the measure of its words.
struct XlsxRunSettings {
  TextMeasureCallback measure = nullptr;
};

struct MeasuredSize {
  float width = 0;
  float height = 0;
};

// The word's text, with one blank after it when `addBlank` is set, measured
// in the word's font, size, bold and italic; 0 by 0 when there is no
// measure or it fails.
MeasuredSize MeasureWordWithBlank(const XlsxRunSettings& settings, const nsPDFData::CTextWord& word,
                                  bool addBlank);

// The blanks for the gap from `previousRightEdge` to `leftEdge`, in units of
// `unitWidth`: as many whole units as the gap holds, and one blank when the
// gap is narrower than a unit or negative, or the unit cannot be measured
// (not above 0), so that two words never run together. At most
// kMaxSpacingRepeat blanks.
struct GapBlanks {
  int count = 0;
  float gap = 0;  // leftEdge - previousRightEdge
};
GapBlanks BlanksForGap(float leftEdge, float previousRightEdge, float unitWidth);

// The start of a run's element for one look, up to its text: "<r><rPr>",
// the run properties (with keep formatting the word's bold, italic,
// underline and strike-through; always its size, truncated, or 10 without
// keep formatting; its colour, or black without keep formatting; its font),
// then "</rPr><t xml:space="preserve">". On a cell without a fill (or with a
// pale one), a colour that cannot be read on white (white text that stood
// on a dark fill on the page) is the reader's automatic colour. The words
// of a page mostly share a few looks, so the start is kept for the look met
// last and composed anew only when the look changes. UTF-8.
class RunStartA {
 public:
  // Valid until the next call.
  std::string_view Of(const TextAttributes& font, const RgbaColour& colour, bool keepFormatting,
                      bool onWhiteCell);

 private:
  bool SameLook(const TextAttributes& font, const RgbaColour& colour, bool keepFormatting,
                bool onWhiteCell) const;

  bool made_ = false;
  FontName family_;
  bool keepFormatting_ = false;
  // Only with keep formatting:
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool doubleUnderline_ = false;
  bool strikeThrough_ = false;
  int size_ = 0;
  RgbaColour colour_;
  bool onWhiteCell_ = true;
  std::string start_;
};

// Appends one word's run to `out` and returns the gap it used (0 for a
// line's first word, which gets no blanks). `gap` is the space in points
// between the word and the one a reader meets before it; the unit of the
// blanks is the width of that previous word's whole text followed by one
// blank. `unitAtLeast` is a width the caller knows the unit to reach (0
// when it knows none): a gap narrower than that holds one blank, and the
// unit is not measured. The word's text is escaped here; the run is UTF-8,
// its start taken from `start`.
float AppendWordRun(std::string& out, RunStartA& start, const XlsxRunSettings& settings,
                    const nsPDFData::CTextWord& word, const nsPDFData::CTextWord& previous,
                    float gap, float unitAtLeast, bool keepFormatting, bool firstOfLine,
                    bool moreLinesFollow, bool lastOfLine, bool onWhiteCell = true);

// One "r" element (see RunStartA) holding the text, already XML text, in a
// "t" that keeps its blanks. A line break after the text is written as
// CR LF.
std::string MakeRichTextRun(const TextAttributes& font, const RgbaColour& colour,
                            std::u16string_view text, bool keepFormatting, bool lineBreakAfter,
                            bool onWhiteCell = true);

// Appends one "si" item holding `content` (the runs of a cell, UTF-8) to
// `items`; an empty content gets an empty text element, which every reader
// counts as an item.
void AddSharedStringItem(TextSpool& items, std::string_view content);

// The same item made in one buffer: `item` holds kSharedStringItemStart
// and then the runs; EndSharedStringItem completes it and appends it to
// `items` in one piece.
inline constexpr std::string_view kSharedStringItemStart = "<si>";
void EndSharedStringItem(TextSpool& items, std::string& item);

// A cell's hyperlink: the cell's reference and the address it opens.
struct HyperlinkA {
  std::u16string cellReference;
  std::u16string target;
};

// True when one of the hyperlinks is for that cell reference.
bool HasHyperlinkForCell(std::u16string_view cellReference,
                         const std::vector<HyperlinkA>& hyperlinks);
